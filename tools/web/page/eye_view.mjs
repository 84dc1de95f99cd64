// The camera eye: the scene the player sees from the active camera's pose and field of view (the
// scripted camera while on, the game's own while off), filled far to near (scene_view.mjs).
import {drawScene} from './scene_view.mjs';
import {palette, viewSize, clearView, writeLines, fixed, modeOf} from './surface.mjs';

export function drawEye(context, frameState) {
    const size = viewSize(context);
    clearView(context, size);
    drawScene(context, frameState, frameState.cam, {x: 0, y: 0, width: size.width, height: size.height});
    context.fillStyle = 'rgba(20,23,28,0.7)';
    context.fillRect(4, 4, 300, 36);
    writeLines(context, eyeCaption(frameState), 8, 8, frameState.on ? palette.scripted : palette.game);
}

function eyeCaption(frameState) {
    const c = frameState.cam, who = frameState.on ? 'scripted camera' : 'game camera';
    return [`eye: ${who} (${modeOf(frameState)})${frameState.aiming ? ', aiming' : ''}`,
            `fov ${fixed(c.fov)}  pitch ${fixed(c.pitch)}  heading ${fixed(c.heading)}`];
}
