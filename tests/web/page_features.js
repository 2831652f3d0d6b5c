// The page's own features, driven in Chromium by play_in_browser.js: screenshots (F12, Shift+F12
// and the button), the keyboard's way through the page (Tab between the canvas and the bar, Enter
// and Space on the buttons, visible focus), full screen with its bar, and saved games out of the
// browser (a .zip) and into it (files or a .zip, checked as a load checks a disk).
//
// Each check returns the number of its failures and prints a line for each thing it saw.
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { readPng } = require('./png');

const W = 320, H = 200;
const SET = ['RUGBY1.DAT', 'RUGBY2.DAT', 'RUGBY3.DAT', 'RUGBY4.DAT'];
// The bar's buttons in the order Tab reaches them from the canvas.
const BAR = ['fullscreen', 'aspect', 'screenshot', 'download', 'open'];

function report(problems, what) {
    if (problems.length) {
        console.log(`FAIL ${what}: ${problems.join('; ')}`);
        return 1;
    }
    console.log(`ok   ${what}`);
    return 0;
}

// The bytes of the file a page action downloads, with the name the page gave it.
async function downloaded(page, action) {
    const [download] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }), action()]);
    const file = await download.path();
    return { name: download.suggestedFilename(), bytes: fs.readFileSync(file) };
}

const focused = page => page.evaluate(() => document.activeElement && document.activeElement.id);

// ---- Screenshots ----

// The downloaded PNG must be the canvas: at the game's size pixel for pixel, at the shown size
// each game pixel a block of its colour (the blocks of a 4:3 picture are rows of two heights).
async function checkScreenshots(page, t) {
    let failures = 0;
    // The pointer rests over the button first: the game's pointer, drawn on the canvas, follows
    // the mouse to the picture's edge and stays there while the screenshots are taken.
    await page.hover('#screenshot');
    await t.waitForGame(page, 'pointer', 'screenshots');
    await page.focus('#canvas');
    const canvas = await t.canvasPixels(page);
    const box = await page.locator('#canvas').boundingBox();
    const game = [
        ['F12', () => page.keyboard.press('F12')],
        ['the Screenshot button', () => page.click('#screenshot')],
    ];
    for (const [how, action] of game) {
        const problems = [];
        const png = await downloaded(page, action);
        if (!/^touchline-.*\.png$/.test(png.name)) problems.push(`it is named ${png.name}`);
        try {
            const rgb = readPng(png.bytes);
            let wrong = 0;
            for (let i = 0; i < W * H; ++i)
                for (let k = 0; k < 3; ++k) wrong += rgb[i * 3 + k] !== canvas[i * 4 + k] ? 1 : 0;
            if (wrong) problems.push(`${wrong} colour values differ from the canvas`);
        } catch (e) {
            problems.push(e.message);
        }
        failures += report(problems, `${how} downloads the canvas as a ${W}x${H} PNG`);
    }
    // Focus back on the canvas (the button took it from the keyboard's point of view: a mouse
    // click hands it back), then at the shown size.
    if ((await focused(page)) !== 'canvas')
        failures += report([`after a click on the Screenshot button ${await focused(page)} has the focus`],
                           'the canvas keeps the keyboard after a button click');
    const width = Math.round(box.width), height = Math.round(box.height);
    const problems = [];
    const png = await downloaded(page, () => page.keyboard.press('Shift+F12'));
    try {
        const rgb = readPng(png.bytes, { width, height });
        let wrong = 0;
        for (let y = 0; y < height; ++y) {
            for (let x = 0; x < width; ++x) {
                // The game pixel whose block holds the middle of this one.
                const gx = Math.floor((x + 0.5) * W / width), gy = Math.floor((y + 0.5) * H / height);
                for (let k = 0; k < 3; ++k)
                    wrong += rgb[(y * width + x) * 3 + k] !== canvas[(gy * W + gx) * 4 + k] ? 1 : 0;
            }
        }
        if (wrong) problems.push(`${wrong} colour values differ from the canvas's blocks`);
    } catch (e) {
        problems.push(e.message);
    }
    failures += report(problems, `Shift+F12 downloads the picture at its shown size, ${width}x${height}`);
    return failures;
}

// ---- The keyboard's way through the page ----

async function checkKeyboard(page, t) {
    const problems = [];
    await t.waitForGame(page, 'pointer', 'keyboard');
    await page.focus('#canvas');
    const order = [];
    for (let i = 0; i < BAR.length; ++i) {
        await page.keyboard.press('Tab');
        order.push(await focused(page));
    }
    if (order.join() !== BAR.join()) problems.push(`Tab from the canvas reaches ${order.join(', ')}`);
    const back = [];
    for (let i = 0; i < BAR.length; ++i) {
        await page.keyboard.press('Shift+Tab');
        back.push(await focused(page));
    }
    const expectedBack = BAR.slice(0, -1).reverse().concat('canvas');
    if (back.join() !== expectedBack.join()) problems.push(`Shift+Tab goes back through ${back.join(', ')}`);
    const canvasRing = await page.evaluate(
        () => getComputedStyle(document.getElementById('canvas')).outlineStyle);
    if (canvasRing === 'none') problems.push('the canvas reached by Shift+Tab shows no focus');

    // The focus is shown where the keyboard put it.
    await page.keyboard.press('Tab');
    const ring = await page.evaluate(() => {
        const b = document.activeElement, s = getComputedStyle(b);
        return { id: b.id, visible: b.matches(':focus-visible'), style: s.outlineStyle,
                 width: s.outlineWidth };
    });
    if (ring.id !== 'fullscreen' || !ring.visible || ring.style === 'none' || ring.width === '0px')
        problems.push(`the focused button shows no focus: ${JSON.stringify(ring)}`);

    // Enter and Space press a focused button, and the game sees neither.
    await page.keyboard.press('Tab');
    const before = await t.status(page);
    const pressed = [];
    for (const key of ['Enter', 'Space']) {
        await page.keyboard.press(key);
        pressed.push(await page.getAttribute('#aspect', 'aria-pressed'));
    }
    if (pressed.join() !== 'true,false')
        problems.push(`Enter and Space left 4:3 pressed as ${pressed.join(', ')}`);
    if ((await focused(page)) !== 'aspect')
        problems.push(`the pressed button lost the focus to ${await focused(page)}`);
    const after = await t.status(page);
    if (after.received !== before.received)
        problems.push(`the game took ${after.received - before.received} key events meant for a button`);
    // And the canvas, focused again, has the keys: Shift+Tab goes back to it.
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    if ((await focused(page)) !== 'canvas') problems.push(`Shift+Tab from the bar stops at ${await focused(page)}`);
    const held = await t.status(page);
    await page.keyboard.press('KeyQ');
    await page.waitForFunction(n => Module.touchlineStatus.received > n, held.received, { timeout: 5000 })
        .catch(() => problems.push('a key on the focused canvas did not reach the game'));
    return report(problems, `the keyboard: Tab goes canvas, ${BAR.join(', ')} and back; ` +
                            'Enter and Space press a button, not the game; the focus shows');
}

// ---- The page around the picture ----

// The notes below the bar never cost the picture a step of its scale, and a hidden tab is
// mentioned when the player comes back to it.
async function checkLayout(page, t) {
    const problems = [];
    const sizes = [[1000, 700], [1280, 650], [1280, 1000], [700, 520]];
    for (const [width, height] of sizes) {
        await page.setViewportSize({ width, height });
        await page.waitForTimeout(200);
        const seen = await page.evaluate(() => ({
            bar: document.getElementById('bar').offsetHeight,
            notes: !document.getElementById('notes').hidden,
            shown: document.getElementById('canvas').getBoundingClientRect().width,
        }));
        const best = Math.max(1, Math.floor(Math.min(width / W, (height - seen.bar) / H)));
        if (seen.shown !== best * W)
            problems.push(`at ${width}x${height} the picture is ${seen.shown / W}x, not ${best}x ` +
                          `(notes ${seen.notes ? 'shown' : 'hidden'})`);
        else
            console.log(`     at ${width}x${height} the picture is ${best}x, ` +
                        `the notes ${seen.notes ? 'shown' : 'hidden'}`);
    }
    await page.setViewportSize({ width: 1000, height: 700 });
    await page.waitForTimeout(200);

    await t.waitForGame(page, 'pointer', 'hidden tab');
    const said = await page.evaluate(async () => {
        const seen = state => {
            Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
            document.dispatchEvent(new Event('visibilitychange'));
        };
        document.getElementById('message').textContent = '';
        seen('hidden');
        await new Promise(r => setTimeout(r, 1100));
        seen('visible');
        delete document.visibilityState;
        return document.getElementById('message').textContent;
    });
    if (!/paused while this tab was hidden/.test(said)) problems.push(`back in the tab the page says '${said}'`);
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });
    return report(problems, 'the page: the picture keeps its largest scale beside the notes, and a ' +
                            'hidden tab\'s pause is told');
}

// ---- Full screen ----

const barOpacity = page => page.evaluate(() => Number(getComputedStyle(document.getElementById('bar')).opacity));

async function checkFullScreen(page, t) {
    const problems = [];
    await t.waitForGame(page, 'pointer', 'full screen');
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement, null, { timeout: 5000 })
        .catch(() => problems.push('the Full screen button did not fill the screen'));
    const full = await page.evaluate(() => {
        const f = document.fullscreenElement;
        const inside = id => f.contains(document.getElementById(id));
        return { id: f && f.id, holds: f ? ['canvas', 'bar'].filter(inside) : [] };
    });
    if (full.id !== 'player' || full.holds.join() !== 'canvas,bar')
        problems.push(`full screen shows ${JSON.stringify(full)}, not the picture with its bar`);
    const box = await page.locator('#canvas').boundingBox();
    if (box.width / W !== Math.floor(box.width / W) || box.height * W !== box.width * H)
        problems.push(`in full screen the picture is ${box.width} by ${box.height}`);

    // The bar by pointer: 4:3 in full screen.
    await page.click('#aspect');
    const tall = await page.locator('#canvas').boundingBox();
    if (tall.height * 320 !== tall.width * 240)
        problems.push(`4:3 in full screen gave ${tall.width} by ${tall.height}`);
    await page.click('#aspect');

    // The bar rests after 3 s without the pointer moving, and comes back when it moves.
    await page.waitForTimeout(1500);
    const early = await barOpacity(page);
    await page.waitForTimeout(2500);
    const rested = await barOpacity(page);
    await page.mouse.move(box.x + 20, box.y + 20);
    await page.mouse.move(box.x + 30, box.y + 25);
    await page.waitForTimeout(400);
    const woken = await barOpacity(page);
    if (early !== 1 || rested !== 0 || woken !== 1)
        problems.push(`the bar's opacity was ${early} after 1.5 s, ${rested} after 4 s, ${woken} after a move`);

    // The bar by keyboard, once it rests again: Tab brings it back and the focused button keeps
    // it; Enter on the first button leaves full screen.
    await page.focus('#canvas');
    await page.waitForTimeout(3300);
    const restedAgain = await barOpacity(page);
    await page.keyboard.press('Tab');
    await page.waitForTimeout(400);
    const byTab = await barOpacity(page);
    await page.waitForTimeout(3300);
    const kept = await barOpacity(page);
    if (restedAgain !== 0 || byTab !== 1 || kept !== 1)
        problems.push(`by keyboard the bar's opacity was ${restedAgain} at rest, ${byTab} after Tab, ` +
                      `${kept} 3.3 s after with a button focused`);
    const label = await page.textContent('#fullscreen');
    if ((await focused(page)) !== 'fullscreen' || label !== 'Leave full screen')
        problems.push(`Tab in full screen reached ${await focused(page)}, labelled '${label}'`);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.fullscreenElement, null, { timeout: 5000 })
        .catch(() => problems.push('Enter on the focused button did not leave full screen'));
    await page.waitForTimeout(200);
    if ((await page.textContent('#fullscreen')) !== 'Full screen') problems.push('the button still says it leaves');
    if ((await barOpacity(page)) !== 1) problems.push('out of full screen the bar stays hidden');
    await page.focus('#canvas');
    return report(problems, 'full screen holds the picture and its bar, which rests after 3 s and ' +
                            'works by pointer and by keyboard');
}

// ---- Saved games out of the browser ----

// The entries of a zip as Python's zipfile reads them (its own CRC check included): an
// independent reader of what the page made.
function unzipped(zipFile) {
    const out = execFileSync('python3', ['-c', `
import base64, json, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
bad = z.testzip()
entries = {i.filename: base64.b64encode(z.read(i)).decode() for i in z.infolist()}
print(json.dumps({'bad': bad, 'entries': entries}))
`, zipFile], { encoding: 'utf8' });
    const r = JSON.parse(out);
    const entries = {};
    for (const [n, b] of Object.entries(r.entries)) entries[n] = Buffer.from(b, 'base64');
    return { bad: r.bad, entries };
}

function sameFiles(got, disk) {
    const problems = [];
    for (const n of SET) {
        const want = fs.readFileSync(path.join(disk, n));
        if (!got[n]) problems.push(`${n} is missing`);
        else if (!Buffer.from(got[n]).equals(want)) problems.push(`${n} differs from the headless host's`);
    }
    const extra = Object.keys(got).filter(n => !SET.includes(n));
    if (extra.length) problems.push(`it also holds ${extra.join(', ')}`);
    return problems;
}

// Downloads the set the page saved and compares it with the one the headless host saved from the
// same steps; returns the zip's path (in `work`) for checkOpen.
async function checkDownload(page, disk, work, t) {
    await t.waitForGame(page, 'pointer', 'download');
    const zip = await downloaded(page, () => page.click('#download'));
    const file = path.join(work, 'downloaded.zip');
    fs.writeFileSync(file, zip.bytes);
    const problems = [];
    if (!/^touchline-saved-game-.*\.zip$/.test(zip.name)) problems.push(`it is named ${zip.name}`);
    try {
        const z = unzipped(file);
        if (z.bad) problems.push(`${z.bad} fails its CRC`);
        problems.push(...sameFiles(z.entries, disk));
    } catch (e) {
        problems.push(`Python cannot read it: ${e.message}`);
    }
    const said = await page.textContent('#message');
    if (!/downloaded/.test(said)) problems.push(`the page says '${said}'`);
    return { failures: report(problems, `Download saved game: ${zip.name}, ${zip.bytes.length} bytes, ` +
                                        'holds the headless host\'s four files byte for byte'), file };
}

// ---- Saved games into the browser ----

// A zip made here: entries [name, bytes, {deflate, crc}] (a wrong crc makes a damaged zip).
function makeZip(entries) {
    const locals = [], centrals = [];
    let offset = 0;
    for (const [name, data, how = {}] of entries) {
        const body = how.deflate ? zlib.deflateRawSync(data) : data;
        const head = Buffer.alloc(30);
        head.writeUInt32LE(0x04034b50, 0);
        head.writeUInt16LE(20, 4);
        head.writeUInt16LE(how.deflate ? 8 : 0, 8);
        head.writeUInt32LE(how.crc === undefined ? zlib.crc32(data) : how.crc, 14);
        head.writeUInt32LE(body.length, 18);
        head.writeUInt32LE(data.length, 22);
        head.writeUInt16LE(name.length, 26);
        const central = Buffer.alloc(46);
        central.writeUInt32LE(0x02014b50, 0);
        central.writeUInt16LE(20, 4);
        head.copy(central, 6, 4, 30);
        central.writeUInt32LE(offset, 42);
        locals.push(head, Buffer.from(name), body);
        centrals.push(central, Buffer.from(name));
        offset += 30 + name.length + body.length;
    }
    const directory = Buffer.concat(centrals);
    const end = Buffer.alloc(22);
    end.writeUInt32LE(0x06054b50, 0);
    end.writeUInt16LE(entries.length, 8);
    end.writeUInt16LE(entries.length, 10);
    end.writeUInt32LE(directory.length, 12);
    end.writeUInt32LE(offset, 16);
    return Buffer.concat([...locals, directory, end]);
}

// The files the page holds in drive A, by name (RUGBY*.DAT only).
async function driveA(page) {
    const files = await page.evaluate(() => {
        const folder = Module.touchlineSets.disk;
        const out = {};
        for (const n of Module.FS.readdir(folder)) {
            if (!/^RUGBY\d\.DAT$/.test(n)) continue;
            const bytes = Module.FS.readFile(folder + '/' + n);
            let s = '';
            for (let i = 0; i < bytes.length; ++i) s += String.fromCharCode(bytes[i]);
            out[n] = btoa(s);
        }
        return out;
    });
    for (const n of Object.keys(files)) files[n] = Buffer.from(files[n], 'base64');
    return files;
}

const messageShown = page => page.waitForFunction(
    () => document.getElementById('message').textContent !== '', null, { timeout: 10000 });

// Chooses `files` ([{name, buffer}]) with Open saved game and waits for the page's answer.
async function open(page, files) {
    await page.evaluate(() => { document.getElementById('message').textContent = ''; });
    await page.setInputFiles('#open-files', files.map(
        f => ({ name: f.name, mimeType: 'application/octet-stream', buffer: f.buffer })));
    await messageShown(page);
    return page.textContent('#message');
}

// In a browser with nothing saved: Download says there is nothing; damaged and incomplete sets
// are refused with a message and change nothing; whole sets (the four files, a deflated zip, an
// older set of three files) go into drive A as they are; then the page's own download goes in
// and the game loads it through its own load, picture for picture as the headless host does.
async function checkOpen(browser, url, disk, zipFile, loadSteps, loadPictures, t) {
    let failures = 0;
    const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', e => errors.push(e.message));
    await page.goto(url);
    await t.waitForGame(page, 'pointer', 'open');

    await page.click('#download');
    await messageShown(page);
    const nothing = await page.textContent('#message');
    failures += report(/no saved game/.test(nothing) ? [] : [`it says '${nothing}'`],
                       'Download saved game with nothing saved says so');

    const native = Object.fromEntries(SET.map(n => [n, fs.readFileSync(path.join(disk, n))]));
    const set = names => names.map(n => [n, native[n]]);
    const flipped = (name, at) => {
        const b = Buffer.from(native[name]);
        b[at] ^= 0x20;
        return b;
    };
    const asFiles = entries => entries.map(([name, buffer]) => ({ name, buffer }));
    const zipped = (entries, name = 'set.zip') => [{ name, buffer: makeZip(entries) }];
    const older = SET.slice(0, 3);

    // Each case: what is chosen, what the page must say, and what drive A then holds (by name;
    // null: as it was).
    const refused = /Nothing was changed/;
    const taken = /in drive A now/;
    const changed2 = [...set(['RUGBY1.DAT']), ['RUGBY2.DAT', flipped('RUGBY2.DAT', 5000)],
                      ...set(['RUGBY3.DAT', 'RUGBY4.DAT'])];
    const short3 = [...set(['RUGBY1.DAT', 'RUGBY2.DAT', 'RUGBY4.DAT']),
                    ['RUGBY3.DAT', native['RUGBY3.DAT'].subarray(0, 8000)]];
    const cases = [
        ['the four files', asFiles(set(SET)), taken, set(SET)],
        ['a .zip of the four, deflated, in a folder',
         zipped(SET.map(n => ['save/' + n, native[n], { deflate: true }])), taken, set(SET)],
        ['a byte changed in RUGBY2.DAT', zipped(changed2), /damaged.*Nothing was changed/, null],
        ['RUGBY3.DAT cut short', asFiles(short3), /damaged.*Nothing was changed/, null],
        ['a zip whose CRC does not match',
         zipped(SET.map(n => [n, native[n], n === 'RUGBY1.DAT' ? { crc: 1234 } : {}])),
         /RUGBY1.DAT is damaged in it/, null],
        ['RUGBY3.DAT missing', zipped(set(['RUGBY1.DAT', 'RUGBY2.DAT', 'RUGBY4.DAT'])),
         /RUGBY3.DAT is missing/, null],
        ['no saved game at all', [{ name: 'notes.txt', buffer: Buffer.from('hello') }],
         /RUGBY1.DAT is not among/, null],
        ['a zip cut short', [{ name: 'set.zip', buffer: makeZip(set(SET)).subarray(0, 40000) }],
         /not a whole one/, null],
        ['RUGBY2.DAT twice', asFiles([...set(SET), ['rugby2.dat', native['RUGBY2.DAT']]]),
         /twice/, null],
        ['an older set of three files', asFiles(set(older)), taken, set(older)],
        ['the page\'s own download',
         [{ name: 'downloaded.zip', buffer: fs.readFileSync(zipFile) }], taken, set(SET)],
    ];
    let expected = {};
    for (const [what, files, says, holds] of cases) {
        const problems = [];
        const said = await open(page, files);
        if (!says.test(said) || (holds === null) !== refused.test(said))
            problems.push(`it says '${said}'`);
        if (holds) expected = Object.fromEntries(holds);
        const now = await driveA(page);
        const names = Object.keys(now).sort().join();
        if (names !== Object.keys(expected).sort().join()) problems.push(`drive A holds ${names || 'nothing'}`);
        for (const [n, b] of Object.entries(expected))
            if (now[n] && !now[n].equals(b)) problems.push(`${n} in drive A is not the one given`);
        const s = await t.status(page);
        if (s.syncErrors) problems.push(`${s.syncErrors} write-backs to IndexedDB failed`);
        failures += report(problems, `Open saved game, ${what}: '${said}'`);
    }
    // The set stays in the browser: a reload finds it in IndexedDB.
    await page.reload();
    await t.waitForGame(page, 'pointer', 'open, reloaded');
    const kept = await driveA(page);
    failures += report(sameFiles(kept, disk), 'the opened set is in the browser\'s storage after a reload');
    // The game's own load takes it.
    failures += await t.play(page, loadSteps, loadPictures, 'load (of the opened set)');
    if (errors.length) failures += report(errors, 'the page reported no errors while sets were opened');
    await context.close();
    return failures;
}

module.exports = {
    checkLayout, checkScreenshots, checkKeyboard, checkFullScreen, checkDownload, checkOpen,
};
