// The page's comforts, played in headless Chromium with real key and mouse input and held against
// the headless host's screenshots of the same steps: Enter and Space go on and Escape leaves at a
// wait for a click, F1 lays the help over the picture and a click takes it away, a game saved on
// drive B stays in the browser's storage and loads from the drive panel after a reload; the page
// warns before it is left only while the game has moved on unsaved, and keeps its 4:3 setting.
//
//   node comforts_in_browser.js PAGE_FOLDER TOUCHLINE CHROMIUM
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const { readPng, compare, serve, status, waitForGame, canvasPixels } =
    require('./play_in_browser.js');

const [pageFolder, touchline, chromiumPath] = process.argv.slice(2);
if (!pageFolder || !touchline || !chromiumPath) {
    console.error('usage: node comforts_in_browser.js PAGE_FOLDER TOUCHLINE CHROMIUM');
    process.exit(2);
}

const W = 320, H = 200;

// Steps: a click, a key the game waits for (typed), or a key at a wait for a click (pressed).
const click = (x, y) => ({ op: 'click', x, y });
const typed = ch => ({ op: 'typed', ch });
const pressed = key => ({ op: 'pressed', key });
const PAGE_KEYS = { RETURN: 'Enter', SPACE: 'Space', ESCAPE: 'Escape', F1: 'F1' };
const TYPED_KEYS = { '\r': 'Enter' };

const newGame = [click(160, 88), click(100, 148), typed('1'), ...'ANNA'.split('').map(typed),
                 typed('\r'), typed('L'), typed('4'), click(150, 102)];
const before = [
    ...newGame,
    pressed('RETURN'), pressed('SPACE'),        // two days
    pressed('F1'), click(5, 5),                 // the help, and away
    click(40, 83), pressed('ESCAPE'),           // the results, left
    click(290, 80), click(140, 129),            // saved on drive B
];
const after = [click(160, 88), click(230, 148), click(140, 104), pressed('RETURN')];

function headlessPictures(steps, disk, folder, name) {
    const lines = [];
    steps.forEach((s, i) => {
        if (s.op === 'click') lines.push(`click ${s.x} ${s.y}`);
        else if (s.op === 'typed') lines.push('key ' + (s.ch === '\r' ? 'RETURN' : s.ch));
        else lines.push('key ' + s.key);
        lines.push(`screenshot ${path.join(folder, `${name}-${i + 1}.png`)}`);
    });
    const script = path.join(folder, `${name}.txt`);
    fs.writeFileSync(script, lines.join('\n') + '\n');
    execFileSync(touchline, ['--headless', '--disk', disk, '--replay', script], { stdio: 'inherit' });
    return steps.map((s, i) => readPng(path.join(folder, `${name}-${i + 1}.png`)));
}

async function play(page, steps, pictures, name) {
    const box = await page.locator('#canvas').boundingBox();
    const sx = box.width / W, sy = box.height / H;
    let failures = 0;
    for (let i = 0; i < steps.length; ++i) {
        const s = steps[i];
        const where = `${name} step ${i + 1}`;
        await waitForGame(page, s.op === 'typed' ? 'key' : 'pointer', where);
        if (s.op === 'click') {
            await page.mouse.move(box.x + (s.x + 0.5) * sx, box.y + (s.y + 0.5) * sy);
            await page.mouse.down();
            await page.mouse.up();
        } else if (s.op === 'typed') {
            await page.keyboard.press(TYPED_KEYS[s.ch] || (/[0-9]/.test(s.ch) ? 'Digit' : 'Key') + s.ch);
        } else {
            await page.keyboard.press(PAGE_KEYS[s.key]);
        }
        // A key's press lands at the next wait: let the game come to rest at an input wait.
        await page.waitForTimeout(120);
        await waitForGame(page, 'input', where);
        const st = await status(page);
        const problems = compare(await canvasPixels(page), pictures[i], st.pointer);
        if (problems.length) {
            ++failures;
            console.log(`FAIL ${where}: ${problems.length} differences: ` + problems.slice(0, 5).join('; '));
        } else {
            console.log(`ok   ${where} (${s.op} ${s.key || s.ch || s.x + ' ' + s.y})`);
        }
    }
    return failures;
}

// Whether closing the page now brings up its leave warning (which is then answered `stay`).
async function warnsOnLeaving(page, stay) {
    let warned = false;
    const answer = async d => {
        if (d.type() !== 'beforeunload') return;
        warned = true;
        if (stay) await d.dismiss();
        else await d.accept();
    };
    page.on('dialog', answer);
    await page.close({ runBeforeUnload: true }).catch(() => {});
    await new Promise(r => setTimeout(r, 700));
    page.off('dialog', answer);
    return warned;
}

async function main() {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'touchline-web-comforts-'));
    const disk = path.join(work, 'disk');
    fs.mkdirSync(disk);
    const beforePictures = headlessPictures(before, disk, work, 'before');
    const afterPictures = headlessPictures(after, disk, work, 'after');
    if (!fs.existsSync(path.join(disk, 'B', 'RUGBY3.DAT'))) throw new Error('headless saved nothing on B');

    const server = await serve(path.resolve(pageFolder));
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await chromium.launch({
        executablePath: chromiumPath,
        headless: true,
        args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
    });
    let failures = 0;
    const check = (ok, what) => {
        console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
        if (!ok) ++failures;
    };
    try {
        const context = await browser.newContext({ viewport: { width: 1000, height: 700 } });

        // Before a game runs, leaving is not questioned.
        let page = await context.newPage();
        await page.goto(url);
        await waitForGame(page, 'pointer', 'start');
        await page.mouse.click(10, 10);  // a gesture, without which no page may ask
        check(!(await warnsOnLeaving(page, false)), 'no leave warning before a game runs');

        page = await context.newPage();
        const errors = [];
        page.on('pageerror', e => errors.push(e.message));
        await page.goto(url);
        failures += await play(page, before, beforePictures, 'keys, help and drive B');
        await page.click('#aspect');
        check(!(await warnsOnLeaving(page, true)), 'no leave warning right after the save');

        // A day after the save the page warns; staying keeps the game as it was.
        page = await context.newPage();
        page.on('pageerror', e => errors.push(e.message));
        await page.goto(url);
        check((await page.locator('#aspect').textContent()) === 'Square pixels',
              'the 4:3 setting came back from the local storage');
        const tall = await page.locator('#canvas').boundingBox();
        check(tall.height * 320 === tall.width * 240, `the picture is 4:3 (${tall.width} by ${tall.height})`);
        await page.click('#aspect');
        failures += await play(page, after, afterPictures, 'loaded from drive B after a reload');
        check(await warnsOnLeaving(page, true), 'the leave warning after a day unsaved');
        check(!page.isClosed(), 'staying keeps the page');
        check(errors.length === 0, 'no page errors ' + errors.join('; '));
        await context.close();
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(work, { recursive: true, force: true });
    }
    if (failures) {
        console.log(`browser comforts test: ${failures} failures`);
        process.exit(1);
    }
    console.log('browser comforts test: the keys, the help, the drives, the warning and the setting work');
}

main().catch(e => {
    console.error(e);
    process.exit(1);
});
