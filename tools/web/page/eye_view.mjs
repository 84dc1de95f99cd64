// The camera eye: the wireframe the player sees from the active camera's pose and field of
// view (the scripted camera while on, the game's own while off): the ground on its slope, the
// character on what carries it, the target.
import {
    cameraAxes,
    projectSegment,
    boxCorners,
    boxEdges,
    groundOf,
    groundGrid,
    standingBoxes,
} from './geometry.mjs';
import {palette, viewSize, clearView, strokeSegments, writeLines, fixed, modeOf} from './surface.mjs';

const eyeGridReach = 30;
const eyeGridStep = 2;
const targetBox = 0.6; // the target drawn as a cube this wide, centred on its position

export function drawEye(context, frameState) {
    const size = viewSize(context);
    clearView(context, size);
    const pose = frameState.cam,
        axes = cameraAxes(pose);
    const seen = (a, b) => projectSegment(a, b, pose, size, axes);
    drawEyeGrid(context, groundGrid(groundOf(frameState), eyeGridReach, eyeGridStep), seen);
    for (const box of standingBoxes(frameState)) {
        context.strokeStyle = box.part === 'character' ? palette.character : palette.carrier;
        drawBox(context, boxCorners(box.base, box.heading, box.length, box.width, box.height), seen);
    }
    context.strokeStyle = frameState.locked ? palette.target : palette.dim;
    const t = frameState.target;
    const base = {x: t.x, y: t.y, z: t.z - targetBox / 2};
    drawBox(context, boxCorners(base, 0, targetBox, targetBox, targetBox), seen);
    writeLines(context, eyeCaption(frameState), 8, 8, frameState.on ? palette.scripted : palette.game);
}

// The ground's grid lines, each cut at the camera's near plane; the major ones brighter.
function drawEyeGrid(context, lines, seen) {
    const drawn = {minor: [], major: []};
    for (const [a, b, major] of lines) {
        const segment = seen(a, b);
        if (segment) drawn[major ? 'major' : 'minor'].push(segment);
    }
    context.lineWidth = 1;
    context.strokeStyle = palette.grid;
    strokeSegments(context, drawn.minor);
    context.strokeStyle = palette.gridMajor;
    strokeSegments(context, drawn.major);
}

// A box's twelve edges, each cut at the near plane, as one stroke.
function drawBox(context, corners, seen) {
    const segments = [];
    for (const [i, j] of boxEdges) {
        const segment = seen(corners[i], corners[j]);
        if (segment) segments.push(segment);
    }
    context.lineWidth = 1.5;
    strokeSegments(context, segments);
}

function eyeCaption(frameState) {
    const c = frameState.cam,
        who = frameState.on ? 'scripted camera' : 'game camera';
    return [
        `eye: ${who} (${modeOf(frameState)})${frameState.aiming ? ', aiming' : ''}`,
        `fov ${fixed(c.fov)}  pitch ${fixed(c.pitch)}  heading ${fixed(c.heading)}`,
    ];
}
