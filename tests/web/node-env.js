// Before a test program's main under node: the machine's folders the test reads (the built
// assets, the temporary folder) mounted at their own paths, and the test's environment.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (const name of ["AEROLANCE_ASSETS", "TMPDIR", "HOME"]) {
    if (process.env[name] !== undefined) ENV[name] = process.env[name];
  }
  const tops = new Set([require("os").tmpdir()]);
  if (process.env.AEROLANCE_ASSETS) tops.add(process.env.AEROLANCE_ASSETS);
  for (const folder of tops) {
    const top = "/" + require("path").resolve(folder).split("/")[1];
    if (top === "/" || FS.analyzePath(top).exists) continue;
    FS.mkdir(top);
    FS.mount(NODEFS, { root: top }, top);
  }
});
