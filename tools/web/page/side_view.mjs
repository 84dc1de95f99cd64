// The side view, seen across the camera's heading: the ground through the character at its
// slope, what carries the character and the character on it, the camera at its height above
// the ground, and its pitch as a ray.
import {sideGround, sideCamera, sideBox, standingBoxes} from './geometry.mjs';
import {palette, viewSize, clearView, strokeLine, writeLines, fixed} from './surface.mjs';

const pitchRayMetres = 4;

export function drawSide(context, frameState) {
    const size = viewSize(context);
    clearView(context, size);
    context.strokeStyle = palette.ground;
    context.lineWidth = 2;
    strokeLine(context, ...sideGround(frameState, size));
    for (const box of standingBoxes(frameState)) drawSideBox(context, box, frameState, size);
    const {camera, ray} = sideCamera(frameState, size, pitchRayMetres);
    context.strokeStyle = context.fillStyle = frameState.on ? palette.scripted : palette.game;
    context.lineWidth = 1.5;
    strokeLine(context, ...ray);
    context.beginPath();
    context.arc(camera.x, camera.y, 4, 0, 2 * Math.PI);
    context.fill();
    writeLines(context, sideCaption(frameState), 8, 8);
}

// A carrier as its outline; the character as a thick upright line, as tall as it is.
function drawSideBox(context, box, frameState, size) {
    const [top, bottom] = sideBox(box, frameState, size);
    if (box.part !== 'character') {
        context.strokeStyle = palette.carrier;
        context.lineWidth = 1.5;
        context.strokeRect(top.x, top.y, bottom.x - top.x, bottom.y - top.y);
        return;
    }
    const middle = (top.x + bottom.x) / 2;
    context.strokeStyle = palette.character;
    context.lineWidth = 3;
    strokeLine(context, {x: middle, y: bottom.y}, {x: middle, y: top.y});
}

function sideCaption(frameState) {
    const height = frameState.cam.z - frameState.character.z;
    return [
        'side (across the view)',
        `height ${fixed(height, 2)} m above the ground`,
        `pitch ${fixed(frameState.cam.pitch)}  slope ${fixed(frameState.slope)}`,
    ];
}
