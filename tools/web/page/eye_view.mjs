// The camera eye: the scene the player sees from the active camera's pose and field of view (the
// scripted camera while on, the game's own while off), filled far to near (scene_view.mjs): the
// sky, the ground on its slope, the character on what carries it, the target, the props.
import {drawScene} from './scene_view.mjs';
import {palette, viewSize, clearView, writeLines, fixed, modeOf} from './surface.mjs';

export function drawEye(context, frameState) {
    const size = viewSize(context);
    clearView(context, size);
    drawScene(context, frameState, frameState.cam, {x: 0, y: 0, width: size.width, height: size.height});
    drawCaption(context, eyeCaption(frameState), frameState.on ? palette.scripted : palette.game);
}

// The caption on a dark band, readable over the sky.
export function drawCaption(context, lines, colour, x = 4) {
    context.fillStyle = 'rgba(20,23,28,0.7)';
    context.fillRect(x, 4, 300, 6 + 15 * lines.length);
    writeLines(context, lines, x + 4, 8, colour);
}

function eyeCaption(frameState) {
    const c = frameState.cam,
        who = frameState.on ? 'scripted camera' : 'game camera';
    return [
        `eye: ${who} (${modeOf(frameState)})${frameState.aiming ? ', aiming' : ''}`,
        `fov ${fixed(c.fov)}  pitch ${fixed(c.pitch)}  heading ${fixed(c.heading)}`,
    ];
}
