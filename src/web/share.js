// SPDX-FileCopyrightText: 2026 The Quenzal developers
// SPDX-License-Identifier: MIT

// 分享: a picture of a result, drawn in the page, passed on as the user chooses. Only the
// result's lines, the program's name and the site's address are in it; the answers never are.
// Where the browser's share sheet takes files, the picture goes there with the result's text and
// the site's address; otherwise it is shown whole, for a long press on a phone (save, forward)
// or a download on a computer. Nothing leaves the page unless the user sends it.

// The picture's width in CSS pixels, a phone's; its height follows from the lines.
export const pictureWidth = 360;
const margin = 24;
const band = 64;
const lineHeight = 34;
const footer = 48;

// The site's address, as its manifest gives it: the start address, resolved where the site is
// hosted.
export async function siteAddress() {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    return new URL(manifest.start_url, link.href).href;
}

// The address as a reader reads it: without the scheme and the last slash.
const shownAddress = (address) => address.replace(/^https?:\/\//, '').replace(/\/$/, '');

// Punctuation that never starts a line: it hangs at the end of the line before.
const closing = new Set([...'。，、．！？：；）」』】》〉”’…—.,!?:;)]}%']);

// Cuts a line into lines no wider than the width: between any two characters, as Chinese text
// breaks, at a space where there is one.
function wrap(context, text, width) {
    const lines = [];
    let line = '';
    for (const character of text) {
        if (line && !closing.has(character) && context.measureText(line + character).width > width) {
            const space = line.lastIndexOf(' ');
            if (space > 0) {
                lines.push(line.slice(0, space));
                line = line.slice(space + 1);
            } else {
                lines.push(line);
                line = '';
            }
        }
        line += character;
    }
    lines.push(line);
    return lines;
}

// The result drawn in a canvas in the page's colours (light or dark, as it is shown), at the
// screen's pixel density (up to 3) so that it is sharp on the phone that shows it.
export function drawResult({title, lines, address}) {
    const page = getComputedStyle(document.documentElement);
    const colour = (name) => page.getPropertyValue(name).trim();
    const fonts = getComputedStyle(document.body).fontFamily;
    const scale = Math.min(3, Math.ceil(window.devicePixelRatio || 1));
    const canvas = document.createElement('canvas');
    const context = canvas.getContext('2d');
    const textWidth = pictureWidth - 2 * margin;
    context.font = `20px ${fonts}`;
    const shown = lines.flatMap((line) => wrap(context, line, textWidth));
    const height = band + margin + shown.length * lineHeight + margin + footer;
    canvas.width = pictureWidth * scale;
    canvas.height = height * scale;
    context.scale(scale, scale);

    context.fillStyle = colour('--background');
    context.fillRect(0, 0, pictureWidth, height);
    context.fillStyle = colour('--bar');
    context.fillRect(0, 0, pictureWidth, band);
    context.textBaseline = 'middle';
    context.fillStyle = colour('--bar-text');
    context.font = `bold 24px ${fonts}`;
    context.fillText(title, margin, band / 2);

    context.fillStyle = colour('--text');
    context.font = `20px ${fonts}`;
    shown.forEach((line, index) =>
        context.fillText(line, margin, band + margin + (index + 0.5) * lineHeight));

    const footerTop = height - footer;
    context.fillStyle = colour('--line');
    context.fillRect(margin, footerTop, textWidth, 1);
    context.fillStyle = colour('--text');
    context.font = `15px ${fonts}`;
    context.fillText(shownAddress(address), margin, footerTop + footer / 2);
    return canvas;
}

const asPng = (canvas) => new Promise((done, fail) =>
    canvas.toBlob((blob) => (blob ? done(blob) : fail(new Error('no picture'))), 'image/png'));

// Shows the picture whole in its box: a long press saves or forwards it on a phone; on a
// computer, with a mouse, it can be saved.
function showPicture(blob) {
    const box = document.getElementById('SharePicture');
    const image = document.getElementById('SharePictureImage');
    const save = document.getElementById('SharePictureSave');
    const url = URL.createObjectURL(blob);
    const mouse = matchMedia('(hover: hover) and (pointer: fine)').matches;
    image.src = url;
    save.href = url;
    save.hidden = !mouse;
    document.getElementById('SharePictureHint').hidden = mouse;
    const focused = document.activeElement;
    box.addEventListener('close', () => {
        image.removeAttribute('src');
        save.removeAttribute('href');
        URL.revokeObjectURL(url);
        if (focused instanceof HTMLElement && focused.isConnected)
            focused.focus();
    }, {once: true});
    box.showModal();
}

// Passes the result on: through the share sheet where it takes the picture, else shown.
export async function shareResult({title, lines, address}) {
    const canvas = drawResult({title, lines, address});
    const blob = await asPng(canvas);
    const file = new File([blob], 'quenzal.png', {type: 'image/png'});
    const data = {files: [file], title, text: lines.join('\n'), url: address};
    if (navigator.canShare?.({files: data.files})) {
        try {
            await navigator.share(data);
            return;
        } catch (error) {
            // Closed without sharing: nothing more to do. Refused: the picture is still there.
            if (error.name === 'AbortError')
                return;
        }
    }
    showPicture(blob);
}
