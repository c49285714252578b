// The browser build in Debian's headless chromium, as a phone would run it: the page loads
// and draws the stage, a touch drag moves a base, a tap releases the character, a stage is
// cleared with its stored solution, a reload keeps the stage and the coins, a browser that
// refuses storage still plays (with a note), and a second visit plays offline.
//   node --test tests/web/browser_test.mjs      (scripts/web-test.sh builds and runs it)
// TUMBLE_ROOT (the source tree), TUMBLE_WEB_SITE (default build-web/site) and TUMBLE_CHROMIUM
// (default /usr/bin/chromium) say where things are; screenshots go to build-web/screens.
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { after, before, describe, test } from "node:test";
import puppeteer from "puppeteer-core";

import { colourCount, decodePng } from "./png.mjs";
import { serve } from "./serve.mjs";

const root = process.env.TUMBLE_ROOT || resolve(import.meta.dirname, "../..");
const site = process.env.TUMBLE_WEB_SITE || join(root, "build-web/site");
const screens = join(root, "build-web/screens");
const chromium = process.env.TUMBLE_CHROMIUM || "/usr/bin/chromium";
// A portrait phone: 390 x 844 CSS pixels at 2 device pixels each, touch only.
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const slow = { timeout: 60_000 };

let browser, profile, server, url;

async function launch() {
  profile = mkdtempSync(join(tmpdir(), "tumble-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromium, ignoreDefaultArgs: true, args, pipe: true });
}

async function openGame(context, query = "") {
  const page = await context.newPage();
  await page.emulate({ viewport: phone, userAgent: (await browser.userAgent()) + " Mobile" });
  page.log = [];
  page.on("console", (m) => page.log.push(m.text()));
  page.on("pageerror", (e) => page.log.push(`page error: ${e.message}`));
  await page.goto(url + query);
  await waitForGame(page);
  return page;
}

async function waitForGame(page) {
  try {
    await page.waitForFunction(() => window.Module && Module.firstFrame > 0 && Module.ccall, { timeout: 30_000 });
  } catch (e) {
    throw new Error(`the game did not draw a frame: ${e.message}\n${page.log.join("\n")}`);
  }
}

/// The game's state (game/app/state_probe.h).
async function probe(page) {
  return JSON.parse(await page.evaluate(() => Module.ccall("tumble_probe", "string")));
}

async function until(page, what, predicate, timeout = 30_000) {
  const end = Date.now() + timeout;
  let state;
  while (Date.now() < end) {
    state = await probe(page);  // null until the game's scene is up
    if (state && predicate(state)) return state;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(state)}\n${page.log.slice(-20).join("\n")}`);
}

/// The state once the camera has stopped moving (it settles after the stage loads), so that
/// screen points stay where they are while the finger goes there.
async function settled(page, what, predicate) {
  let last = await until(page, what, predicate);
  for (;;) {
    await new Promise((r) => setTimeout(r, 250));
    const now = await until(page, what, predicate);
    if (JSON.stringify(now.bases.map((b) => b.screen)) === JSON.stringify(last.bases.map((b) => b.screen))) return now;
    last = now;
  }
}

/// A drawable pixel of the game (y up) to the page's CSS pixels.
async function toPage(page, [x, y]) {
  return page.evaluate(
    (x, y) => {
      const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
      return { x: r.left + (x / c.width) * r.width, y: r.top + (1 - y / c.height) * r.height };
    },
    x, y);
}

async function tap(page, point) {
  const p = await toPage(page, point);
  await page.touchscreen.touchStart(p.x, p.y);
  await new Promise((r) => setTimeout(r, 60));
  await page.touchscreen.touchEnd();
}

async function shoot(page, name) {
  mkdirSync(screens, { recursive: true });
  const png = await page.screenshot();
  writeFileSync(join(screens, name), png);
  return decodePng(Buffer.from(png));
}

// Waits until the data folder's last copy to IndexedDB is done.
async function storageSettled(page) {
  await page.waitForFunction(() => !Module.tumbleStorage.busy && !Module.tumbleStorage.again, { timeout: 10_000 });
}

before(async () => {
  ({ server, url } = await serve(site));
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

describe("the browser build", () => {
  test("loads with a loading bar, then draws the stage on the whole portrait screen", slow, async () => {
    const page = await browser.defaultBrowserContext().newPage();
    await page.emulate({ viewport: phone, userAgent: (await browser.userAgent()) + " Mobile" });
    page.log = [];
    page.on("console", (m) => page.log.push(m.text()));
    await page.goto(url, { waitUntil: "domcontentloaded" });
    assert.ok(await page.$("#loading #bar #fill"), "the page shows a loading bar while the data arrives");
    await waitForGame(page);
    // performance.now() counts from the navigation's start.
    const firstFrame = await page.evaluate(() => Module.firstFrame);
    console.log(`first frame ${Math.round(firstFrame)} ms after the page was asked for (budget 3000 ms)`);
    const state = await until(page, "a stage with a base", (s) => s.stage === 0 && s.bases.length > 0);
    assert.equal(state.inGame, false);
    // The canvas fills the portrait phone screen at full device resolution.
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, cssW: r.width, cssH: r.height };
    });
    assert.ok(size.cssW >= phone.width - 1 || size.cssH >= phone.height - 1, JSON.stringify(size));
    assert.equal(size.w, Math.round(size.cssW * phone.deviceScaleFactor), JSON.stringify(size));
    await new Promise((r) => setTimeout(r, 500));  // the loading screen fades out
    const image = await shoot(page, "stage.png");
    assert.ok(colourCount(image) >= 6, "the stage is drawn (not a blank or single-colour frame)");
    assert.ok(!page.log.some((l) => /^error: /.test(l)), page.log.join("\n"));
    await page.close();
  });

  test("a touch drag moves the base and a tap releases the character", slow, async () => {
    const page = await openGame(browser.defaultBrowserContext());
    const before = await settled(page, "a stage with a base", (s) => s.bases.length > 0 && s.release);
    const base = before.bases[0];
    await shoot(page, "before-drag.png");
    const from = await toPage(page, base.screen);
    await page.touchscreen.touchStart(from.x, from.y);
    for (let i = 1; i <= 10; ++i) {
      await page.touchscreen.touchMove(from.x - 8 * i, from.y);
      await new Promise((r) => setTimeout(r, 30));
    }
    await page.touchscreen.touchEnd();
    const moved = await until(page, "the base to move", (s) => {
      const b = s.bases.find((x) => x.name === base.name);
      return b && Math.hypot(b.position[0] - base.position[0], b.position[1] - base.position[1]) > 0.2;
    });
    assert.equal(moved.inGame, false, "dragging a base does not release the character");
    await shoot(page, "dragged.png");
    await tap(page, moved.release);
    await until(page, "the character to be released", (s) => s.inGame || s.verdict !== "pending");
    await page.close();
  });

  test("the stored solution clears the stage, and a reload keeps the stage and the coins", slow, async () => {
    const page = await openGame(browser.defaultBrowserContext(), "?solve");
    const start = await probe(page);
    // The button answers once the panel has counted the coins and filled its bar.
    const shown = await until(page, "the clear panel", (s) => s.verdict === "cleared" && s.continue, 45_000);
    await shoot(page, "cleared.png");
    await tap(page, shown.continue);
    const next = await until(page, "the next stage", (s) => s.stage === start.stage + 1 && s.storedStage === start.stage + 1);
    assert.equal(next.coins, start.coins + 100, "a clear pays 100 coins");
    await storageSettled(page);
    await page.goto(url);
    await waitForGame(page);
    const reloaded = await until(page, "the reloaded stage", (s) => s.stage !== null && s.coins !== null);
    assert.equal(reloaded.stage, next.stage);
    assert.equal(reloaded.coins, next.coins);
    await page.close();
  });

  test("a browser that refuses storage still plays, and says progress will not be kept", slow, async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      IDBFactory.prototype.open = function () { throw new DOMException("blocked for this test", "SecurityError"); };
    });
    await page.emulate({ viewport: phone, userAgent: (await browser.userAgent()) + " Mobile" });
    page.log = [];
    page.on("console", (m) => page.log.push(m.text()));
    await page.goto(url);
    await waitForGame(page);
    const note = await page.$eval("#note", (n) => ({ shown: getComputedStyle(n).display !== "none", text: n.textContent }));
    assert.ok(note.shown, "the note is visible");
    assert.match(note.text, /progress will not be kept/);
    const state = await settled(page, "a playable stage", (s) => s.bases.length > 0 && s.release);
    await tap(page, state.release);
    await until(page, "the character to be released", (s) => s.inGame || s.verdict !== "pending");
    await shoot(page, "refused.png");
    await context.close();
  });

  test("after one visit the game starts with the server gone", slow, async () => {
    const page = await openGame(browser.defaultBrowserContext());
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      // The install step fills the cache; the page is controlled once it activates.
      while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
    });
    // Kept-alive connections would hold close() open: cut them first.
    const closed = new Promise((ok) => server.close(ok));
    server.closeAllConnections();
    await closed;
    server = null;
    await page.reload();
    await waitForGame(page);
    const state = await until(page, "a stage offline", (s) => s.stage !== null && s.bases.length > 0);
    assert.ok(state.stage >= 0);
    await page.close();
  });
});
