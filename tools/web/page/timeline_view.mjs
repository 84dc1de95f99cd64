// The timeline: a mode lane (on, off, scope), the lanes of heading (the character's in grey),
// pitch, field of view and handed distance, the session's events and the rule breaches, for the
// frames of its window. The picture depends on the play, the window and the size alone: the
// cursor and the pointer are elements over it (timeline_overlay.mjs), as uPlot draws its cursor,
// so moving them never touches the picture.
import {valueRange} from './geometry.mjs';
import {
    palette,
    clearView,
    strokeLine,
    strokeSegments,
    writeLines,
    modeOf,
    drawKept,
    playSerial,
} from './surface.mjs';

const laneLeft = 70;
const laneRight = 10;
const modeLaneHeight = 12;
const eventRowHeight = 16;

// The narrowest window, in frames: zoomed in this far, each frame is some pixels wide.
export const narrowestWindow = 30;

// Each lane's values, by frame, and the least span of its scale; grey is a second series drawn
// under the first. The legend writes the values with `digits` decimals.
export const timelineLanes = [
    {
        name: 'heading',
        colour: palette.heading,
        value: (f) => f.cam.heading,
        grey: (f) => f.character.heading,
        greyName: 'character',
        span: 10,
        digits: 1,
    },
    {name: 'pitch', colour: palette.pitch, value: (f) => f.cam.pitch, span: 10, digits: 1},
    {name: 'fov', colour: palette.fov, value: (f) => f.cam.fov, span: 10, digits: 1},
    {name: 'distance', colour: palette.distance, value: (f) => f.distanceHanded, span: 2, digits: 2},
];

const modeColours = {on: palette.scripted, off: palette.off, scope: palette.scope};

// The window of a play of `count` frames that a window of the state (null: all) stands for.
export function shownWindow(window, count) {
    return window ?? {first: 0, last: Math.max(count - 1, 0)};
}

// The x of frame index i on a timeline of that width showing the window.
export function timelineX(index, window, width) {
    const span = window.last - window.first;
    return laneLeft + (span > 0 ? (index - window.first) / span : 0) * (width - laneLeft - laneRight);
}

// The frame index under x, clamped to the window: what the scrubber seeks to.
export function timelineIndexAt(x, window, width) {
    const t = (x - laneLeft) / (width - laneLeft - laneRight);
    const index = Math.round(window.first + t * (window.last - window.first));
    return Math.min(Math.max(index, window.first), window.last);
}

// The window zoomed by `factor` (below 1 narrows it) about the frame `anchor`, which stays where
// it is on the timeline; never narrower than narrowestWindow, nor wider than the play.
export function zoomWindow(window, count, factor, anchor) {
    const whole = shownWindow(window, count);
    const span = Math.min(Math.max((whole.last - whole.first) * factor, narrowestWindow), count - 1);
    const share = whole.last > whole.first ? (anchor - whole.first) / (whole.last - whole.first) : 0.5;
    const first = Math.round(anchor - share * span);
    return clampWindow({first, last: first + Math.round(span)}, count);
}

// The window moved by `frames` (negative: back), stopping at the play's ends.
export function panWindow(window, count, frames) {
    const whole = shownWindow(window, count);
    return clampWindow(
        {first: whole.first + Math.round(frames), last: whole.last + Math.round(frames)},
        count,
    );
}

function clampWindow(window, count) {
    const span = window.last - window.first;
    const first = Math.min(Math.max(window.first, 0), Math.max(count - 1 - span, 0));
    return {first, last: first + span};
}

// window: {first, last} indices of the frames shown. compared: B of a comparison (a play), or
// null; its lanes are drawn dashed beside A's, on the same scales, and its modes under A's.
let comparedDrawn = null; // B of the picture being drawn, which the layer names by its serial

export function drawTimeline(context, play, window, compared = null) {
    comparedDrawn = compared;
    drawKept(context, play, drawTimelinePicture, window.first, window.last, playSerial(compared));
}

// The lanes, the mode lane, the events and the breaches of the window's frames.
function drawTimelinePicture(layer, size, play, first, last) {
    clearView(layer, size);
    const window = {first, last},
        x = (i) => timelineX(i, window, size.width);
    // Frames just outside the window still draw the lines into it; the clip cuts them at its edges.
    const from = Math.max(first - 1, 0),
        to = Math.min(last + 1, play.frames.length - 1);
    layer.save();
    layer.beginPath();
    layer.rect(laneLeft, 0, size.width - laneLeft - laneRight, size.height);
    layer.clip();
    const compared = comparedDrawn?.frames.slice(from, to + 1) ?? null;
    drawModeLane(layer, play.frames, from, to, x, compared);
    const laneHeight = (size.height - modeLaneHeight - eventRowHeight) / timelineLanes.length;
    const frames = play.frames.slice(from, to + 1);
    const xOf = (i) => x(i + from);
    const ranges = timelineLanes.map((lane, k) => {
        const top = eventRowHeight + modeLaneHeight + k * laneHeight;
        return drawLane(layer, lane, frames, xOf, top, laneHeight, compared);
    });
    drawEventMarks(layer, play, window, x, size);
    drawBreachMarks(layer, play, window, x, size);
    layer.restore();
    writeLines(layer, ['mode'], 4, eventRowHeight, palette.dim);
    timelineLanes.forEach((lane, k) => {
        const top = eventRowHeight + modeLaneHeight + k * laneHeight;
        const [low, high] = ranges[k];
        writeLines(layer, [lane.name, high.toFixed(1), low.toFixed(1)], 4, top + 2, palette.dim);
    });
}

// The modes as coloured runs; B's, when compared, as a thin strip under A's.
function drawModeLane(context, frames, from, to, x, compared) {
    drawModeRuns(
        context,
        (i) => frames[i],
        from,
        to,
        x,
        eventRowHeight + 1,
        compared ? 6 : modeLaneHeight - 3,
    );
    if (compared) {
        const last = Math.min(to, from + compared.length - 1);
        drawModeRuns(context, (i) => compared[i - from], from, last, x, eventRowHeight + 8, 3);
    }
}

function drawModeRuns(context, frameAt, from, to, x, top, height) {
    for (let i = from; i <= to;) {
        const mode = modeOf(frameAt(i));
        let j = i + 1;
        while (j <= to && modeOf(frameAt(j)) === mode) j++;
        context.fillStyle = modeColours[mode];
        context.fillRect(x(i), top, Math.max(1, x(j - 1) - x(i) + 1), height);
        i = j;
    }
}

// One lane: its values as a line, broken where a value is null (no distance handed), and B's
// dashed beside them; returns the lane's value range.
function drawLane(context, lane, frames, x, top, height, compared) {
    const values = frames.map(lane.value),
        greys = lane.grey ? frames.map(lane.grey) : [];
    const others = compared ? compared.map(lane.value) : [];
    const [low, high] = valueRange(values.concat(greys, others), lane.span);
    const y = (v) => top + height - 4 - ((v - low) / (high - low)) * (height - 8);
    context.strokeStyle = palette.grid;
    context.lineWidth = 1;
    strokeLine(context, {x: laneLeft, y: top + height}, {x: x(frames.length - 1), y: top + height});
    if (lane.grey) drawSeries(context, greys, x, y, palette.game);
    if (compared) {
        context.setLineDash([4, 3]);
        drawSeries(context, others, x, y, palette.compared, 2);
        context.setLineDash([]);
    }
    drawSeries(context, values, x, y, lane.colour);
    return [low, high];
}

function drawSeries(context, values, x, y, colour, width = 1.25) {
    context.strokeStyle = colour;
    context.lineWidth = width;
    context.beginPath();
    let drawing = false;
    for (let i = 0; i < values.length; i++) {
        if (values[i] === null) {
            drawing = false;
            continue;
        }
        if (drawing) context.lineTo(x(i), y(values[i]));
        else context.moveTo(x(i), y(values[i]));
        drawing = true;
    }
    context.stroke();
}

// The index of a mark's frame number in the play (a breach found after the last frame, at the
// end checks, is marked on the last).
export function markIndex(play, frame) {
    const first = play.frames.length ? play.frames[0].frame : 0;
    return Math.min(Math.max(frame - first, 0), Math.max(play.frames.length - 1, 0));
}

// Every event as a tick; noted ones also as a dashed line with their label, where it fits
// beside the previous one. Each kind of mark is one stroke.
function drawEventMarks(context, play, window, x, size) {
    const ticks = [],
        lines = [];
    context.font = '11px sans-serif';
    context.textBaseline = 'top';
    context.fillStyle = palette.dim;
    let labelEnd = -Infinity;
    for (const e of play.events) {
        const index = markIndex(play, e.frame);
        if (index < window.first || index > window.last) continue;
        const at = x(index);
        if (!e.noted) {
            ticks.push([
                {x: at, y: eventRowHeight - 5},
                {x: at, y: eventRowHeight},
            ]);
            continue;
        }
        lines.push([
            {x: at, y: 0},
            {x: at, y: size.height},
        ]);
        if (at < labelEnd) continue;
        const label = e.label.length > 18 ? `${e.label.slice(0, 17)}…` : e.label;
        context.fillText(label, at + 2, 1);
        labelEnd = at + 6 + context.measureText(label).width;
    }
    context.lineWidth = 1;
    context.strokeStyle = palette.dim;
    strokeSegments(context, ticks);
    context.strokeStyle = palette.text;
    context.setLineDash([3, 3]);
    strokeSegments(context, lines);
    context.setLineDash([]);
}

// Every rule breach as a red line through all lanes, with a block in the events' row.
function drawBreachMarks(context, play, window, x, size) {
    const lines = [];
    context.fillStyle = palette.target;
    for (const v of play.violations) {
        const index = markIndex(play, v.frame);
        if (index < window.first || index > window.last) continue;
        const at = x(index);
        lines.push([
            {x: at, y: 0},
            {x: at, y: size.height},
        ]);
        context.fillRect(at - 3, eventRowHeight - 7, 6, 6);
    }
    context.lineWidth = 1;
    context.strokeStyle = palette.target;
    strokeSegments(context, lines);
}
