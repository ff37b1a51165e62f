// The probe build: a touch script the test left in window.aerolanceReplay starts with the game,
// before its first step.
(function () {
  var started = Module.onGameStarted;
  Module.onGameStarted = function () {
    if (window.aerolanceReplay) Module._probe_replay();
    if (started) started();
  };
})();
