// The web build's figures in a headless chromium on its software WebGL (scripts/bench-web runs it
// pinned to two cores): the battle's busiest moments frame by frame, the page's load to the first
// menu frame at each density, what a player downloads there (as served and compressed) and the
// memory in the browser.
//
// node bench/web/bench-web.js [build/web] [--frames N]

"use strict";

const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const { root, phone, startServer, startTimeService, launch } =
    require("../../tests/web/helpers");

const args = process.argv.slice(2);
const framesAt = args.indexOf("--frames");
const frames = framesAt >= 0 ? Number(args.splice(framesAt, 2)[1]) : 600;
const buildFolder = path.resolve(args[0] || path.join(root, "build/web"));

// The resident memory of the browser's processes, in MB.
function browserMegabytes(pid) {
  const pids = execFileSync("ps", ["-e", "-o", "pid=,ppid="], { encoding: "utf8" })
    .trim().split("\n").map((line) => line.trim().split(/\s+/).map(Number));
  const tree = new Set([pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [child, parent] of pids) {
      if (tree.has(parent) && !tree.has(child)) { tree.add(child); grew = true; }
    }
  }
  let kb = 0;
  for (const each of tree) {
    try {
      kb += Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${each}/status`, "utf8"))[1]);
    } catch (error) { /* gone */ }
  }
  return kb / 1024;
}

// Each file of build/web/site as served, gzipped and in brotli; then what a player at each
// density fetches: every file but the other densities' image packs.
function downloads() {
  const site = path.join(buildFolder, "site");
  const row = (name, sizes) =>
    console.log(`${name.padEnd(20)} ${sizes.map((s) => String(s).padStart(10)).join(" ")}`);
  console.log("What a player downloads (build/web/site)");
  console.log(`${"file".padEnd(20)} ${"bytes".padStart(10)} ${"gzip -9".padStart(10)} ${"brotli".padStart(10)}`);
  const files = {};
  for (const name of fs.readdirSync(site).sort()) {
    const data = fs.readFileSync(path.join(site, name));
    files[name] = [data.length, zlib.gzipSync(data, { level: 9 }).length,
                   zlib.brotliCompressSync(data).length];
    row(name, files[name]);
  }
  for (const density of [1, 2, 3]) {
    const total = [0, 0, 0];
    for (const [name, sizes] of Object.entries(files)) {
      const pack = /^assets-(\d+)x\./.exec(name);
      if (!pack || Number(pack[1]) === density) sizes.forEach((size, i) => { total[i] += size; });
    }
    row(`total at ${density}x`, total);
  }
}

async function main() {
  const server = await startServer(buildFolder);
  const time = await startTimeService(new URL(server.address).origin);
  const browser = await launch(["--enable-precise-memory-info"]);
  try {
    downloads();

    for (const ratio of [1, 2, 3]) {
      console.log(`\nPage load on a phone's viewport (${phone.width} x ${phone.height} at ` +
                  `${ratio}x), ms from navigation`);
      for (let run = 1; run <= 3; ++run) {
        const page = await browser.newPage();
        await page.emulate({ viewport: { ...phone, deviceScaleFactor: ratio },
                             userAgent: await browser.userAgent() });
        await page.goto(`${server.address}checks/probe.html?time-service=` +
                        encodeURIComponent(time.address), { waitUntil: "domcontentloaded" });
        await page.waitForFunction(() => window.aerolanceStarted !== undefined &&
            JSON.parse(UTF8ToString(Module._probe_state())).steps > 0, { polling: "raf",
                                                                          timeout: 60000 });
        const figures = await page.evaluate(() => ({
          started: window.aerolanceStarted, menu: performance.now(),
          wasm: Module.HEAP8.length / 1048576,
          js: performance.memory ? performance.memory.usedJSHeapSize / 1048576 : 0,
        }));
        console.log(`  run ${run}: engine started ${figures.started.toFixed(0)}, first menu ` +
                    `frame ${figures.menu.toFixed(0)}; wasm memory ${figures.wasm.toFixed(1)} MB, ` +
                    `JS heap ${figures.js.toFixed(1)} MB, browser's processes ` +
                    `${browserMegabytes(browser.process().pid).toFixed(0)} MB resident`);
        await page.close();
      }
    }

    console.log(`\nBattle frames on WebGL (SwiftShader), 480 x 800, ${frames} frames per moment (ms)`);
    const page = await browser.newPage();
    await page.setViewport({ width: 480, height: 800, deviceScaleFactor: 1 });
    page.on("console", (message) => {
      if (message.type() === "log") console.log(message.text());
    });
    await page.goto(`${server.address}bench/battle-frames.html?arg=--frames&arg=${frames}`);
    await page.waitForFunction(() => window.battleFrames !== undefined,
                               { timeout: 0, polling: 1000 });
    const memory = await page.evaluate(() => ({ wasm: Module.HEAP8.length / 1048576 }));
    console.log(`after the moments: wasm memory ${memory.wasm.toFixed(1)} MB, browser's processes ` +
                `${browserMegabytes(browser.process().pid).toFixed(0)} MB resident`);
  } finally {
    await browser.close();
    server.child.kill();
    time.child.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
