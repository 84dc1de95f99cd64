// Drawing helpers shared by the views: the canvas's size, its clearing, the colours.

// The camera eye's picture is this wide for its height; the map's cone spans the same angle.
export const eyeAspect = 16 / 9;

export const palette = {
    background: '#14171c',
    grid: '#262b33',
    gridMajor: '#363d48',
    text: '#c9d1d9',
    dim: '#7d8590',
    character: '#e6b450',
    path: '#8a6d2f',
    scripted: '#4fb3ff',
    game: '#9aa4b1',
    off: '#5c6570',
    scope: '#c678dd',
    target: '#ff6b6b',
    carrier: '#7ee787',
    ground: '#3a4a3a',
    field: '#5b7a45', // the ground in the camera eye, under its sky
    fieldLines: '#6a8a52',
    cursor: '#ffffff',
    heading: '#4fb3ff',
    compared: '#ff79c6', // B of a comparison on the map, beside A
    pitch: '#ff9f43',
    fov: '#7ee787',
    distance: '#c678dd',
};

// The canvas's size in CSS pixels; page.mjs scales each context to the device's pixels.
export function viewSize(context) {
    const ratio = context.getTransform().a || 1;
    return {width: context.canvas.width / ratio, height: context.canvas.height / ratio};
}

export function clearView(context, size) {
    context.fillStyle = palette.background;
    context.fillRect(0, 0, size.width, size.height);
}

export function strokeLine(context, a, b) {
    context.beginPath();
    context.moveTo(a.x, a.y);
    context.lineTo(b.x, b.y);
    context.stroke();
}

// Many segments [a, b] as one path: one stroke costs the same for one segment or a hundred.
export function strokeSegments(context, segments) {
    context.beginPath();
    for (const [a, b] of segments) {
        context.moveTo(a.x, a.y);
        context.lineTo(b.x, b.y);
    }
    context.stroke();
}

// Text lines from (x, y) downwards.
export function writeLines(context, lines, x, y, colour = palette.text) {
    context.fillStyle = colour;
    context.font = '12px monospace';
    context.textBaseline = 'top';
    lines.forEach((line, i) => context.fillText(line, x, y + i * 15));
}

export function fixed(value, digits = 1) {
    return value === null ? '-' : value.toFixed(digits);
}

// What the player sees in the frame, as one word.
export function modeOf(frameState) {
    if (frameState.on) return 'on';
    return frameState.scope ? 'scope' : 'off';
}

// A number that names a play for as long as the page runs, for kept layers that depend on a
// second play (the comparison's B); 0 for none.
const serials = new WeakMap();
let lastSerial = 0;
export function playSerial(play) {
    if (!play) return 0;
    if (!serials.has(play)) serials.set(play, ++lastSerial);
    return serials.get(play);
}

// A canvas sized to its box in device pixels, its context scaled to draw in CSS pixels.
export function fitCanvas(canvas) {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    canvas.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    const context = canvas.getContext('2d');
    context.setTransform(ratio, 0, 0, ratio, 0, 0);
    return context;
}

// What a view draws the same for every frame of a play (a grid, whole series) is drawn once into
// a layer kept with the play, and copied in place of the canvas's picture, as uPlot keeps its
// series under its cursor. The layer is drawn by draw(layer, size, play, ...inputs), which is
// given the layer's context alone, so it cannot draw anywhere else; it must depend only on the
// play, the canvas's size and the inputs (numbers or texts, which name the layer with the play). Without
// OffscreenCanvas (under Node), and for a live drive's view (a new play every frame), it draws
// straight onto the context.
const keptLayers = new WeakMap();

export function drawKept(context, play, draw, ...inputs) {
    const size = viewSize(context);
    if (typeof OffscreenCanvas === 'undefined' || play.live) {
        draw(context, size, play, ...inputs);
        return;
    }
    const canvas = context.canvas;
    if (!keptLayers.has(play)) keptLayers.set(play, new Map());
    const kept = keptLayers.get(play),
        name = [draw.name, canvas.width, canvas.height, ...inputs].join(' ');
    if (!kept.has(name)) {
        for (const other of kept.keys()) if (other.startsWith(`${draw.name} `)) kept.delete(other);
        const layer = new OffscreenCanvas(canvas.width, canvas.height);
        const layerContext = layer.getContext('2d');
        layerContext.setTransform(context.getTransform());
        draw(layerContext, size, play, ...inputs);
        kept.set(name, layer);
    }
    context.save();
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.globalCompositeOperation = 'copy'; // the layer is the whole picture, never drawn over
    context.drawImage(kept.get(name), 0, 0);
    context.restore();
}
