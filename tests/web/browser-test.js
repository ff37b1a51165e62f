// The browser test of the web build: Debian's chromium, headless, on its software WebGL, driven
// over the DevTools protocol. Serves build/web with tools/web/serve.py on a free port and opens
// each page in a phone's viewport with touch. Any console error fails the test.
//
// node tests/web/browser-test.js [build/web]

"use strict";

const { spawn } = require("child_process");
const path = require("path");
const puppeteer = require("puppeteer-core");

const root = path.resolve(__dirname, "../..");
const buildFolder = path.resolve(process.argv[2] || path.join(root, "build/web"));
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function startServer() {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(root, "tools/web/serve.py"), buildFolder,
                                     "--port", "0", "--quiet"],
                         { stdio: ["ignore", "pipe", "inherit"] });
    server.once("error", reject);
    server.stdout.setEncoding("utf8");
    server.stdout.once("data", (line) => {
      const address = /at (http:\S+)/.exec(line);
      if (address) resolve({ server, address: address[1] });
      else reject(new Error(`the server said: ${line}`));
    });
  });
}

async function openPage(browser, address, consoleErrors) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: await browser.userAgent() });
  page.on("console", (message) => {
    if (message.type() === "error") consoleErrors.push(message.text());
  });
  page.on("pageerror", (error) => consoleErrors.push(String(error)));
  return page;
}

async function renderCheck(browser, address) {
  const errors = [];
  const page = await openPage(browser, address, errors);
  await page.goto(`${address}checks/render-check.html`);
  await page.waitForFunction(() => window.renderCheck !== undefined, { timeout: 60000 });
  const verdict = await page.evaluate(() => window.renderCheck);
  await page.close();
  if (!verdict.ok) throw new Error(`WebGL frame: ${verdict.failures.join("; ")}`);
  if (process.env.AEROLANCE_VERBOSE) console.log(JSON.stringify(verdict));
  return errors;
}

const checks = [["the engine's OpenGL device draws on WebGL", renderCheck]];

async function main() {
  const { server, address } = await startServer();
  const browser = await puppeteer.launch({
    executablePath: process.env.AEROLANCE_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required", "--mute-audio"],
  });
  let failed = false;
  try {
    for (const [name, check] of checks) {
      try {
        const errors = await check(browser, address);
        if (errors.length > 0) throw new Error(`console errors: ${errors.join(" | ")}`);
        console.log(`ok: ${name}`);
      } catch (error) {
        failed = true;
        console.log(`FAILED: ${name}: ${error.message}`);
      }
    }
  } finally {
    await browser.close();
    server.kill();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
