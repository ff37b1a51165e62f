// What the browser test and the web benchmark share: the helpers they start, the browser and
// the phone they play on.

"use strict";

const { spawn } = require("child_process");
const path = require("path");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "../..");
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Starts a helper that prints its address on its first line; resolves with it.
function started(command, what) {
  return new Promise((resolve, reject) => {
    const child = spawn(command[0], command.slice(1), { stdio: ["ignore", "pipe", "inherit"] });
    child.once("error", reject);
    child.once("exit", (code) => reject(new Error(`${what} ended (${code}) before it listened`)));
    require("readline").createInterface({ input: child.stdout }).once("line", (line) => {
      const address = /at (http:\S+)/.exec(line);
      if (address) resolve({ child, address: address[1] });
      else reject(new Error(`${what} said: ${line}`));
    });
  });
}

// The static server over a build folder.
function startServer(buildFolder) {
  return started(["python3", path.join(root, "tools/web/serve.py"), buildFolder, "--port", "0",
                  "--quiet"], "the static server");
}

// The time service, readable from pages of `pageOrigin`; `flags` go to it as well.
function startTimeService(pageOrigin, flags = []) {
  return started(["python3", path.join(root, "tools/timeservice/timeservice.py"), "--port", "0",
                  "--quiet", "--cors-origin", pageOrigin, ...flags], "the time service");
}

// Debian's chromium (or AEROLANCE_CHROMIUM), headless, on its software WebGL.
function launch(extraFlags = []) {
  return puppeteer.launch({
    executablePath: process.env.AEROLANCE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--mute-audio", ...extraFlags],
  });
}

module.exports = { root, phone, started, startServer, startTimeService, launch };
