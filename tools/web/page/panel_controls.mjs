// The settings panel's controls of its own: a slider a person drags or steps with the keys (role
// slider, so the panel's one input per key stays the number box), and the fields that capture a
// combination as it is pressed, on the keyboard or on a controller.
import {startCapture, captureKeyDown, captureKeyUp} from './key_capture.mjs';
import {virtualKeyOf} from './key_codes.mjs';
import {padMap, readPad} from './live_input.mjs';

// An element with these attributes and text.
export function element(tag, attributes = {}, text = '') {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
    if (text) made.textContent = text;
    return made;
}

// The value on the slider's scale nearest to `value`, written without the float's noise.
export function stepped(value, {min, max, step}) {
    const clamped = Math.min(max, Math.max(min, value));
    const decimals = (String(step).split('.')[1] ?? '').length;
    return Number((min + Math.round((clamped - min) / step) * step).toFixed(decimals));
}

// A slider from min to max in steps; onInput(value) as it is dragged or stepped. show(value)
// moves it without calling onInput (a value beyond its ends shows at the end).
export function makeSlider({min, max, step, label, onInput}) {
    const track = element('div', {
        class: 'slider',
        role: 'slider',
        tabindex: '0',
        'aria-label': label,
        'aria-valuemin': String(min),
        'aria-valuemax': String(max),
    });
    const thumb = element('div', {class: 'slider-thumb'});
    track.append(thumb);
    let value = min;
    const show = (shown) => {
        value = Number.isFinite(shown) ? shown : min;
        const at = (Math.min(max, Math.max(min, value)) - min) / (max - min);
        thumb.style.left = `${(at * 100).toFixed(2)}%`;
        track.setAttribute('aria-valuenow', String(value));
    };
    const set = (wanted) => {
        const next = stepped(wanted, {min, max, step});
        if (next === value) return;
        show(next);
        onInput(next);
    };
    const fromPointer = (event) => {
        const box = track.getBoundingClientRect();
        set(min + ((event.clientX - box.left) / box.width) * (max - min));
    };
    track.addEventListener('pointerdown', (event) => {
        track.setPointerCapture(event.pointerId);
        track.focus();
        fromPointer(event);
    });
    track.addEventListener('pointermove', (event) => {
        if (track.hasPointerCapture(event.pointerId)) fromPointer(event);
    });
    const keySteps = {ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1, PageDown: -10, PageUp: 10};
    track.addEventListener('keydown', (event) => {
        if (event.key in keySteps) set(value + keySteps[event.key] * step);
        else if (event.key === 'Home') set(min);
        else if (event.key === 'End') set(max);
        else return;
        event.preventDefault();
        event.stopPropagation();
    });
    show(min);
    return {element: track, show};
}

// The field of a combination: a click, then the keys pressed set both keys (onCaptured([first,
// second]) with their virtual-key codes); Esc, or leaving the field, cancels. show(text) is what
// it says while not capturing. While it captures, no key reaches the rest of the page.
export function makeCaptureField({name, label, onCaptured}) {
    const field = element('button', {
        type: 'button',
        class: 'capture',
        'data-capture': name,
        'aria-label': label,
    });
    let capture = null;
    let shown = '';
    const end = () => {
        capture = null;
        field.classList.remove('capturing');
        field.textContent = shown;
    };
    field.addEventListener('click', () => {
        if (capture) return;
        capture = startCapture();
        field.classList.add('capturing');
        field.textContent = 'press the keys… (Esc cancels)';
    });
    const onKey = (down) => (event) => {
        if (!capture) return;
        event.preventDefault();
        event.stopPropagation();
        const code = virtualKeyOf(event.code);
        capture = down ? captureKeyDown(capture, code) : captureKeyUp(capture, code);
        if (!capture.result) return;
        const result = capture.result;
        end();
        if (result.keys) onCaptured(result.keys);
    };
    field.addEventListener('keydown', onKey(true));
    field.addEventListener('keyup', onKey(false));
    field.addEventListener('blur', () => {
        if (capture) end();
    });
    return {
        element: field,
        capturing: () => capture !== null,
        show(text) {
            shown = text;
            if (!capture) field.textContent = text;
        },
    };
}

// The buttons of the controller that give front-end inputs and are down, by their indices.
function pressedButtons(pad) {
    const down = (i) => pad?.buttons[i] && (pad.buttons[i].pressed || pad.buttons[i].value > 0.5);
    return new Set(Object.keys(padMap.frontEnd).map(Number).filter(down));
}

// The field of a controller combination: a click, then two buttons pressed on the first
// controller connected (the first held while the second is pressed, or one pressed alone) set
// both buttons (onCaptured([first, second]) with their names, as the game's front-end inputs
// name them); Esc, or leaving the field, cancels. The buttons are read at each display frame.
export function makePadCaptureField({name, label, onCaptured}) {
    const field = element('button', {
        type: 'button',
        class: 'capture',
        'data-capture': name,
        'aria-label': label,
    });
    let capture = null,
        shown = '',
        down = new Set();
    const end = () => {
        capture = null;
        field.classList.remove('capturing');
        field.textContent = shown;
    };
    const poll = () => {
        if (!capture) return;
        const pad = readPad();
        field.textContent = pad
            ? 'press two buttons on the controller… (Esc cancels)'
            : 'connect a controller, then press its buttons… (Esc cancels)';
        const now = pressedButtons(pad);
        for (const i of now) if (!down.has(i)) capture = captureKeyDown(capture, i);
        for (const i of down) if (!now.has(i)) capture = captureKeyUp(capture, i);
        down = now;
        const result = capture.result;
        if (!result) {
            requestAnimationFrame(poll);
            return;
        }
        end();
        if (result.keys) onCaptured(result.keys.map((i) => padMap.frontEnd[i]));
    };
    field.addEventListener('click', () => {
        if (capture) return;
        capture = startCapture();
        down = pressedButtons(readPad()); // a button already down counts once pressed again
        field.classList.add('capturing');
        poll();
    });
    field.addEventListener('keydown', (event) => {
        if (!capture || event.key !== 'Escape') return;
        event.preventDefault();
        end();
    });
    field.addEventListener('blur', () => {
        if (capture) end();
    });
    return {
        element: field,
        show(text) {
            shown = text;
            if (!capture) field.textContent = text;
        },
    };
}
