// The two editors (the session and Vorthmere.ini), their files by picker or drop (on an editor or
// anywhere on the page), the replay a change starts, the settings panel's edits, and the downloads.
import {pageState, showPlay} from './state.mjs';
import {playSession} from '../player.mjs';
import {queueSettings} from './live.mjs';
import {withStartingSettings} from './live_input.mjs';

const replayDelay = 300;
let replayTimer = null;

// Plays the texts and shows the play when it could be used; an undefined ini plays the
// session's own [settings]. A given settings file is also the one a kept drive starts with. The
// play's clock is now, or `clock` to play a play again exactly. Returns the play, used or refused.
export function replayTexts(session, ini, clock = Date.now()) {
    if (session !== undefined && ini !== undefined) session = withStartingSettings(session, ini);
    const play = playSession(pageState.module, {session, ini, clock});
    pageState.iniOwn = ini !== undefined;
    showPlay(play);
    if (play.ok) fillEditors(play);
    return play;
}

// The editors show what was played (a text being typed is left as it is, caret and all); the
// session's editor keeps a refused text for fixing.
function fillEditors(play) {
    const session = document.getElementById('session-text'),
        ini = document.getElementById('ini-text');
    if (session.value !== play.sessionText) session.value = play.sessionText;
    if (ini.value !== (play.iniText ?? '')) ini.value = play.iniText ?? '';
}

// The texts the editors hold, as a play takes them: the settings editor's file when it holds one
// of its own and is not empty, otherwise (undefined) the session's [settings].
export function editorTexts() {
    const ini = document.getElementById('ini-text').value;
    const own = pageState.iniOwn && ini !== '';
    return {session: document.getElementById('session-text').value, ini: own ? ini : undefined};
}

// During a drive the settings editor is the game's folder: its text is written as Vorthmere.ini
// at the next frame, and the session's editor waits for the drive to end.
function replayEditors(changed) {
    clearTimeout(replayTimer);
    replayTimer = null;
    if (pageState.live) {
        if (changed === 'ini-text') queueSettings(document.getElementById('ini-text').value);
        return;
    }
    const texts = editorTexts();
    replayTexts(texts.session, texts.ini);
}

function scheduleReplay(changed) {
    clearTimeout(replayTimer);
    replayTimer = setTimeout(() => replayEditors(changed), replayDelay);
}

// Whether an edit waits to be played.
export function replayPending() {
    return replayTimer !== null;
}

// The settings panel's edits: change(text) gives the settings file's new text, which the editor
// then holds, and which plays (or, during a drive, is written for the plug-in) as a typed edit does.
export function editSettings(change) {
    const ini = document.getElementById('ini-text');
    ini.value = change(ini.value);
    pageState.iniOwn = true;
    scheduleReplay('ini-text');
}

// The editors set to these texts ({session, ini}; an undefined ini empties it, for the session's
// [settings]), without playing them: a comparison's swap shows B's play as it was.
export function showTexts(texts, iniOwn) {
    document.getElementById('session-text').value = texts.session;
    document.getElementById('ini-text').value = texts.ini ?? '';
    pageState.iniOwn = iniOwn;
}

// A file dropped anywhere on the page: a session (.toml) into the session's editor, anything else
// into the settings editor.
export function dropFile(file) {
    const into = /\.toml$/i.test(file.name) ? 'session-text' : 'ini-text';
    loadInto(document.getElementById(into), file);
}

function loadInto(textarea, file) {
    file.text().then((text) => {
        textarea.value = text;
        if (textarea.id === 'ini-text') pageState.iniOwn = true;
        replayEditors(textarea.id);
    });
}

function bindEditor(textareaId, pickerId) {
    const textarea = document.getElementById(textareaId),
        picker = document.getElementById(pickerId);
    textarea.addEventListener('input', () => {
        if (textareaId === 'ini-text') pageState.iniOwn = true;
        scheduleReplay(textareaId);
    });
    textarea.addEventListener('dragover', (event) => event.preventDefault());
    textarea.addEventListener('drop', (event) => {
        event.preventDefault();
        event.stopPropagation(); // the page's own drop would put it by its name
        const file = event.dataTransfer.files[0];
        if (file) loadInto(textarea, file);
    });
    picker.addEventListener('change', () => {
        if (picker.files[0]) loadInto(textarea, picker.files[0]);
        picker.value = '';
    });
}

let downloadUrl = null;

// A download link's blob is made when it is clicked, from what text() gives at that moment.
export function bindDownload(linkId, text) {
    const link = document.getElementById(linkId);
    link.addEventListener('click', () => {
        if (downloadUrl) URL.revokeObjectURL(downloadUrl);
        downloadUrl = URL.createObjectURL(new Blob([text()], {type: 'text/plain'}));
        link.href = downloadUrl;
    });
}

export function playCsv(play) {
    return [play.header, ...play.rows].join('\n') + '\n';
}

export function bindEditors() {
    bindEditor('session-text', 'session-file');
    bindEditor('ini-text', 'ini-file');
    document.addEventListener('dragover', (event) => event.preventDefault());
    document.addEventListener('drop', (event) => {
        event.preventDefault();
        const file = event.dataTransfer?.files[0];
        if (file) dropFile(file);
    });
    bindDownload('save-session', () => document.getElementById('session-text').value);
    bindDownload('save-ini', () => document.getElementById('ini-text').value);
    bindDownload('download-ini', () => document.getElementById('ini-text').value);
    bindDownload('save-csv', () => playCsv(pageState.play));
}
