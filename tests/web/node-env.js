// Before a test program's main under node: the machine's folders the test reads (the built
// assets, the temporary folder) mounted at their own paths, and the test's environment.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (const name of ["AEROLANCE_ASSETS", "TMPDIR", "HOME"]) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  }
  const folders = [require("os").tmpdir()];
  if (process.env.AEROLANCE_ASSETS) folders.push(process.env.AEROLANCE_ASSETS);
  const tops = new Set(folders.map((f) => "/" + require("path").resolve(f).split("/")[1]));
  // A top the in-memory file system has already (/tmp, /home) is mounted over: a checkout
  // under /tmp would otherwise read as empty.
  for (const top of tops) {
    if (top === "/" || top === "/dev" || top === "/proc") continue;
    if (!FS.analyzePath(top).exists) FS.mkdir(top);
    FS.mount(NODEFS, { root: top }, top);
  }
});
