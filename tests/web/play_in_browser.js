// Plays tests/web/play.txt in the page, in headless Chromium, with real mouse and key input on the
// canvas, reloads the page and plays tests/web/load.txt, which loads the saved game from the
// browser's storage. After every click and key the canvas must show what the headless host shows
// after the same step of the same script (its screenshots), the pointer aside.
//
//   node play_in_browser.js PAGE_FOLDER TOUCHLINE CHROMIUM
//
// Also checks that the saved files come back from the browser's storage byte for byte, that the
// picture keeps a whole scale (and 4:3 when asked), that a browser without working storage still
// plays and saves (in memory) and says so, and that a waiting screen sleeps: it prints the time to
// the first picture and the page's CPU time while a screen waits, and fails above a quarter core.
// The page's own features are driven from page_features.js: screenshots, Tab and the keyboard on
// the page's buttons, full screen, and the saved set downloaded, compared with the headless host's
// and opened again in a browser that has none, where the game loads it.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { readPng } = require('./png');
const pageFeatures = require('./page_features');

const [pageFolder, touchline, chromiumPath] = process.argv.slice(2);
if (require.main === module && (!pageFolder || !touchline || !chromiumPath)) {
    console.error('usage: node play_in_browser.js PAGE_FOLDER TOUCHLINE CHROMIUM');
    process.exit(2);
}

const W = 320, H = 200;
// The pointer the host lays over the picture (platform/hosts/window_frame.cpp): a pixel in both
// masks is the outline, in the shape only the fill.
const OUTLINE = [0xFE00, 0x8400, 0x8800, 0x8400, 0xA200, 0xD100, 0x8880, 0x0440, 0x0220, 0x0120, 0x00E0];
const SHAPE = [0xFE00, 0xFC00, 0xF800, 0xFC00, 0xFE00, 0xDF00, 0x8F80, 0x07C0, 0x03E0, 0x01E0, 0x00E0];
// Which DOM key code types each character of the game's key table.
const KEY_CODES = { '\r': 'Enter', '\b': 'Backspace', ' ': 'Space', '-': 'Minus', '=': 'Equal',
                    '[': 'BracketLeft', ']': 'BracketRight', ';': 'Semicolon', "'": 'Quote',
                    '#': 'Backslash', '\\': 'Backslash', ',': 'Comma', '.': 'Period', '/': 'Slash' };

function keyCode(ch) {
    if (/^[A-Z]$/.test(ch)) return 'Key' + ch;
    if (/^[0-9]$/.test(ch)) return 'Digit' + ch;
    if (KEY_CODES[ch]) return KEY_CODES[ch];
    throw new Error('no key types ' + JSON.stringify(ch));
}

// A French (AZERTY) keyboard, as the page sees it: where each key sits (`code`) and what it types
// (`key`). Its A, Q, Z, W and M sit elsewhere than on an English keyboard, letters are typed in
// lower case, and its digits take Shift on the top row; here the even ones come from the keypad.
// The game must take what the keys type, never their places. Other keys sit as in English.
const AZERTY_PLACES = { A: 'KeyQ', Q: 'KeyA', Z: 'KeyW', W: 'KeyZ', M: 'Semicolon' };

function frenchKey(ch) {
    if (/^[A-Z]$/.test(ch))
        return { code: AZERTY_PLACES[ch] || 'Key' + ch, key: ch.toLowerCase(), shift: false,
                 vk: ch.charCodeAt(0), location: 0 };
    if (/^[0-9]$/.test(ch)) {
        const d = Number(ch);
        return d % 2 ? { code: 'Digit' + ch, key: ch, shift: true, vk: 48 + d, location: 0 }
                     : { code: 'Numpad' + ch, key: ch, shift: false, vk: 96 + d, location: 3 };
    }
    return null;
}

// Presses the key that types `ch` on an English keyboard.
const englishKeyboard = (page, ch) => page.keyboard.press(keyCode(ch));

// Presses the key that types `ch` on a French keyboard, through the browser's own input events.
function frenchKeyboard(cdp) {
    return async (page, ch) => {
        const k = frenchKey(ch);
        if (!k) return englishKeyboard(page, ch);
        const common = { code: k.code, key: k.key, modifiers: k.shift ? 8 : 0, location: k.location,
                         windowsVirtualKeyCode: k.vk, nativeVirtualKeyCode: k.vk };
        await cdp.send('Input.dispatchKeyEvent',
                       { type: 'keyDown', text: k.key, unmodifiedText: k.key, ...common });
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...common });
    };
}

// The input steps of a replay script: clicks and single keys (`type` is one key per character).
function readSteps(file) {
    const steps = [];
    fs.readFileSync(file, 'utf8').split('\n').forEach((raw, i) => {
        const line = raw.trim();
        if (!line || line.startsWith('#')) return;
        const [op, ...args] = line.split(/\s+/);
        const where = `${path.basename(file)}:${i + 1}`;
        if (op === 'click') {
            steps.push({ op, x: Number(args[0]), y: Number(args[1]), where });
        } else if (op === 'key') {
            const words = { RETURN: '\r', BACKSPACE: '\b', SPACE: ' ' };
            steps.push({ op, ch: words[args[0]] || args[0].toUpperCase(), where });
        } else if (op === 'type') {
            for (const ch of args[0].toUpperCase()) steps.push({ op: 'key', ch, where });
        } else {
            throw new Error(`${where}: the browser test plays clicks and keys only, not '${op}'`);
        }
    });
    return steps;
}

// The same steps with a screenshot after each, through the headless host.
function headlessPictures(steps, disk, folder, name) {
    const lines = [];
    steps.forEach((s, i) => {
        if (s.op === 'click') lines.push(`click ${s.x} ${s.y}`);
        else lines.push('key ' + ({ '\r': 'RETURN', '\b': 'BACKSPACE', ' ': 'SPACE' }[s.ch] || s.ch));
        lines.push(`screenshot ${path.join(folder, `${name}-${i + 1}.png`)}`);
    });
    const script = path.join(folder, `${name}.txt`);
    fs.writeFileSync(script, lines.join('\n') + '\n');
    execFileSync(touchline, ['--headless', '--disk', disk, '--replay', script], { stdio: 'inherit' });
    return steps.map((s, i) => readPng(path.join(folder, `${name}-${i + 1}.png`)));
}

// Compares the canvas (RGBA) with a screenshot (RGB). Where the pointer is shown, its arrow must be
// there in two colours and the picture everywhere else.
function compare(canvas, expected, pointer) {
    const at = (buf, n, i) => (buf[i * n] << 16) | (buf[i * n + 1] << 8) | buf[i * n + 2];
    const problems = [];
    let outlineColour = null, fillColour = null;
    for (let y = 0; y < H; ++y) {
        for (let x = 0; x < W; ++x) {
            const i = y * W + x;
            const got = at(canvas, 4, i), want = at(expected, 3, i);
            const row = y - pointer.y, col = x - pointer.x;
            const bit = 0x8000 >> col;
            const covered = pointer.visible && row >= 0 && row < 11 && col >= 0 && col < 16 &&
                            (SHAPE[row] & bit) !== 0;
            if (covered) {
                const outline = (OUTLINE[row] & bit) !== 0;
                if (outline) outlineColour = outlineColour === null ? got : outlineColour;
                else fillColour = fillColour === null ? got : fillColour;
                if (got !== (outline ? outlineColour : fillColour))
                    problems.push(`pointer pixel (${x}, ${y}) is ${got.toString(16)}`);
            } else if (got !== want) {
                problems.push(`(${x}, ${y}) is ${got.toString(16)}, headless ${want.toString(16)}`);
            }
        }
    }
    return problems;
}

// CPU time (in clock ticks) of the renderer processes below process `root`, from /proc.
function rendererTicks(root) {
    const parent = new Map(), renderers = [];
    for (const name of fs.readdirSync('/proc')) {
        if (!/^\d+$/.test(name)) continue;
        try {
            const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
            const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
            parent.set(Number(name), { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
            if (fs.readFileSync(`/proc/${name}/cmdline`, 'utf8').includes('--type=renderer'))
                renderers.push(Number(name));
        } catch (e) {
            // The process ended meanwhile.
        }
    }
    let ticks = 0;
    for (const pid of renderers) {
        for (let p = pid; p > 1 && parent.has(p); p = parent.get(p).ppid) {
            if (p === root) {
                ticks += parent.get(pid).ticks;
                break;
            }
        }
    }
    return ticks;
}

function serve(folder) {
    const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
    const server = http.createServer((req, res) => {
        const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/$/, '/index.html');
        const file = path.join(folder, path.normalize(name));
        if (!file.startsWith(folder) || !fs.existsSync(file)) {
            res.writeHead(404);
            res.end();
            return;
        }
        res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
        fs.createReadStream(file).pipe(res);
    });
    return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const status = page => page.evaluate(() => window.Module && Module.touchlineStatus);

// Until the game sleeps at an input wait of this kind ('input': a pointer or a key wait) with every
// event given to it taken.
async function waitForGame(page, kind, where) {
    try {
        await page.waitForFunction(k => {
            const s = window.Module && Module.touchlineStatus;
            const kindMatches = k === 'input' ? s && (s.wait === 'pointer' || s.wait === 'key')
                                              : s && s.wait === k;
            return kindMatches && s.received === s.delivered && s.presents > 0;
        }, kind, { polling: 5, timeout: 20000 });
    } catch (e) {
        throw new Error(`${where}: the game did not come to a ${kind} wait: ` +
                        JSON.stringify(await status(page)));
    }
}

async function canvasPixels(page) {
    const base64 = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let s = '';
        for (let i = 0; i < d.length; i += 0x8000)
            s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
        return btoa(s);
    });
    return Buffer.from(base64, 'base64');
}

// Plays the steps, keys typed on `keyboard`; the canvas is compared after each step from
// `compareFrom` on.
async function play(page, steps, pictures, name, compareFrom = 0, keyboard = englishKeyboard) {
    const box = await page.locator('#canvas').boundingBox();
    const sx = box.width / W, sy = box.height / H;
    let failures = 0;
    for (let i = 0; i < steps.length; ++i) {
        const s = steps[i];
        if (s.op === 'click') {
            await waitForGame(page, 'pointer', s.where);
            // The middle of the game pixel, as a player's mouse would be over it.
            await page.mouse.move(box.x + (s.x + 0.5) * sx, box.y + (s.y + 0.5) * sy);
            await page.mouse.down();
            await page.mouse.up();
        } else {
            await waitForGame(page, 'key', s.where);
            await keyboard(page, s.ch);
        }
        const next = steps[i + 1];
        // After the step the game comes to the wait the next step is for, or (at the end) to any.
        await waitForGame(page, next ? (next.op === 'click' ? 'pointer' : 'key') : 'input', s.where);
        if (i < compareFrom) continue;
        const st = await status(page);
        const problems = compare(await canvasPixels(page), pictures[i], st.pointer);
        if (s.op === 'click' && st.pointer.visible && (st.pointer.x !== s.x || st.pointer.y !== s.y))
            problems.unshift(`the pointer is at (${st.pointer.x}, ${st.pointer.y}), not (${s.x}, ${s.y})`);
        if (problems.length) {
            ++failures;
            console.log(`FAIL ${name} step ${i + 1} (${s.where}): ${problems.length} differences: ` +
                        problems.slice(0, 5).join('; '));
        } else {
            console.log(`ok   ${name} step ${i + 1} (${s.where} ${s.op} ${s.op === 'click' ? s.x + ' ' + s.y : JSON.stringify(s.ch)})`);
        }
    }
    return failures;
}

async function main() {
    const here = __dirname;
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'touchline-web-'));
    const disk = path.join(work, 'disk');
    fs.mkdirSync(disk);
    const playSteps = readSteps(path.join(here, 'play.txt'));
    const loadSteps = readSteps(path.join(here, 'load.txt'));
    const playPictures = headlessPictures(playSteps, disk, work, 'play');
    const loadPictures = headlessPictures(loadSteps, disk, work, 'load');

    const server = await serve(path.resolve(pageFolder));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await chromium.launch({
        executablePath: chromiumPath,
        headless: true,
        args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
    });
    let failures = 0;
    try {
        const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });
        const page = await context.newPage();
        const errors = [];
        page.on('pageerror', e => errors.push(e.message));
        page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });

        await page.goto(url);
        await waitForGame(page, 'pointer', 'start');
        const first = await status(page);
        console.log(`first frame after ${first.firstFrameMs.toFixed(0)} ms`);
        const shown = await page.locator('#canvas').boundingBox();
        const scale = shown.width / W;
        if (scale !== Math.floor(scale) || scale < 1 || shown.height !== H * scale) {
            console.log(`FAIL the canvas is shown ${shown.width} by ${shown.height}, not at a whole scale`);
            ++failures;
        }

        // Typed on a French keyboard; the runs without storage below type on an English one.
        const typing = await context.newCDPSession(page);
        failures += await play(page, playSteps, playPictures, 'play (French keyboard)', 0,
                               frenchKeyboard(typing));
        const saved = await status(page);
        if (saved.syncs < 1 || saved.syncErrors !== 0) {
            console.log(`FAIL the save did not reach the browser's storage: ${JSON.stringify(saved)}`);
            ++failures;
        }

        // The page's own features, on the game as the save left it (page_features.js).
        const t = { status, waitForGame, canvasPixels, play };
        failures += await pageFeatures.checkLayout(page, t);
        failures += await pageFeatures.checkScreenshots(page, t);
        failures += await pageFeatures.checkKeyboard(page, t);
        failures += await pageFeatures.checkFullScreen(page, t);
        const download = await pageFeatures.checkDownload(page, disk, work, t);
        failures += download.failures;

        await page.reload();
        await waitForGame(page, 'pointer', 'reload');
        // What the browser kept must be the very files the headless host saved.
        const names = fs.readdirSync(disk).filter(n => /^RUGBY\d\.DAT$/.test(n)).sort();
        const kept = await page.evaluate(list => list.map(n => {
            try {
                const bytes = Module.FS.readFile('/disk/' + n);
                let s = '';
                for (let i = 0; i < bytes.length; ++i) s += String.fromCharCode(bytes[i]);
                return btoa(s);
            } catch (e) {
                return null;
            }
        }), names);
        names.forEach((n, i) => {
            const want = fs.readFileSync(path.join(disk, n));
            if (kept[i] === null) {
                console.log(`FAIL ${n} did not come back from the browser's storage`);
                ++failures;
            } else if (!Buffer.from(kept[i], 'base64').equals(want)) {
                console.log(`FAIL ${n} came back from the browser's storage changed`);
                ++failures;
            } else {
                console.log(`ok   ${n} (${want.length} bytes) came back from the browser's storage`);
            }
        });
        if (names.length < 3) {
            console.log(`FAIL the headless host saved only ${names.join(', ')}`);
            ++failures;
        }

        // The loaded game is played with the picture at 4:3, each game pixel 5 wide to 6 high.
        await page.click('#aspect');
        const tall = await page.locator('#canvas').boundingBox();
        if (tall.width / W !== Math.floor(tall.width / W) || tall.height * 320 !== tall.width * 240) {
            console.log(`FAIL the 4:3 picture is ${tall.width} by ${tall.height}`);
            ++failures;
        }
        failures += await play(page, loadSteps, loadPictures, 'load');

        // A screen that waits must sleep: the page's CPU time over ten idle seconds.
        await waitForGame(page, 'pointer', 'idle');
        const cdp = await context.newCDPSession(page);
        await cdp.send('Performance.enable');
        const metric = async () => {
            const m = (await cdp.send('Performance.getMetrics')).metrics;
            const get = n => m.find(x => x.name === n).value;
            return { task: get('TaskDuration'), script: get('ScriptDuration'), at: Date.now() };
        };
        const root = process.pid;  // the browser is a child of this program
        const ticksBefore = rendererTicks(root);
        const before = await metric();
        await page.waitForTimeout(10000);
        const after = await metric();
        const ticksAfter = rendererTicks(root);
        const seconds = (after.at - before.at) / 1000;
        const busy = (after.task - before.task) / seconds;
        const hz = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim()) || 100;
        const renderer = (ticksAfter - ticksBefore) / hz / seconds;
        console.log(`idle at a pointer wait for ${seconds.toFixed(1)} s: the page's tasks took ` +
                    `${(100 * busy).toFixed(2)} % of a core (scripts ` +
                    `${(100 * (after.script - before.script) / seconds).toFixed(2)} %), the renderer ` +
                    `process ${(100 * renderer).toFixed(2)} % (/proc)`);
        if (busy > 0.25 || renderer > 0.25) {
            console.log('FAIL a waiting screen keeps the CPU busy');
            ++failures;
        }
        if (errors.length) {
            console.log('FAIL the page reported errors: ' + errors.join('; '));
            ++failures;
        }
        await context.close();

        // The downloaded set opened in a browser that has none, and loaded by the game.
        failures += await pageFeatures.checkOpen(browser, url, disk, download.file, loadSteps,
                                                 loadPictures, t);

        // A browser that refuses its storage: the game must play and save all the same (in memory,
        // for the page's life), and the page must say that the saves will not be kept.
        const refusing = {
            'IndexedDB refuses to open': () => {
                IDBFactory.prototype.open = () => { throw new DOMException('refused', 'SecurityError'); };
            },
            'no IndexedDB at all': () => {
                Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
            },
        };
        for (const [why, script] of Object.entries(refusing)) {
            const other = await browser.newContext({ viewport: { width: 1000, height: 700 } });
            const p = await other.newPage();
            await p.addInitScript(script);
            const pageErrors = [];
            p.on('pageerror', e => pageErrors.push(e.message));
            await p.goto(url);
            await waitForGame(p, 'pointer', why);
            const notice = await p.locator('#status').textContent();
            if (!/does not keep saved games/.test(notice)) {
                console.log(`FAIL ${why}: the page says '${notice}'`);
                ++failures;
            }
            // The whole first script, with its save: only its last picture is compared.
            failures += await play(p, playSteps, playPictures, `play (${why})`, playSteps.length - 1);
            const after = await p.locator('#status').textContent();
            if (after !== notice) {
                console.log(`FAIL ${why}: after the save the page says '${after}'`);
                ++failures;
            }
            if (pageErrors.length) {
                console.log(`FAIL ${why}: ` + pageErrors.join('; '));
                ++failures;
            }
            console.log(`ok   ${why}: the game plays, and the page says '${notice.trim()}'`);
            await other.close();
        }
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(work, { recursive: true, force: true });
    }
    if (failures) {
        console.log(`browser test: ${failures} failures`);
        process.exit(1);
    }
    console.log('browser test: the page played both scripts exactly as the headless host');
}

// The comforts' test (comforts_in_browser.js) plays through the same helpers.
if (require.main === module) {
    main().catch(e => {
        console.error(e);
        process.exit(1);
    });
}
module.exports = { readPng, compare, serve, status, waitForGame, canvasPixels };
