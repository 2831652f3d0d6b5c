// Reads the PNG files the tests meet: the game's screenshots and the page's downloads.
'use strict';

const fs = require('fs');
const zlib = require('zlib');

// The RGB pixels of an 8-bit RGB or RGBA PNG, not interlaced (what the game's screenshot writer and
// the browser's canvas make), from a file or its bytes; it must be of `size`.
function readPng(file, size = { width: 320, height: 200 }) {
    const data = Buffer.isBuffer(file) ? file : fs.readFileSync(file);
    const label = Buffer.isBuffer(file) ? 'the PNG' : file;
    let offset = 8, width = 0, height = 0, channels = 0;
    const idat = [];
    while (offset < data.length) {
        const length = data.readUInt32BE(offset);
        const type = data.toString('latin1', offset + 4, offset + 8);
        const body = data.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6))
                throw new Error(`${label}: not an 8-bit RGB PNG`);
            channels = body[9] === 2 ? 3 : 4;
        } else if (type === 'IDAT') {
            idat.push(body);
        }
        offset += 12 + length;
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const rgb = Buffer.alloc(width * height * 3);
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? line[i - channels] : 0;
            const b = previous[i];
            const c = i >= channels ? previous[i - channels] : 0;
            let add = 0;
            if (filter === 1) add = a;
            else if (filter === 2) add = b;
            else if (filter === 3) add = (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            line[i] = (line[i] + add) & 255;
        }
        for (let x = 0; x < width; ++x)
            for (let k = 0; k < 3; ++k) rgb[(y * width + x) * 3 + k] = line[x * channels + k];
        previous = line;
    }
    if (width !== size.width || height !== size.height)
        throw new Error(`${label}: ${width}x${height}, not ${size.width}x${size.height}`);
    return rgb;
}

module.exports = { readPng };
