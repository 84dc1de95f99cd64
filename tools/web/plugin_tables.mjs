// The plug-in's own tables as the module hands them over: the key names that Vorthmere.ini may
// use, and the settings keys in the order they are read, with their kinds and defaults.
import {startInstance} from './player.mjs';
import {memoryWasi} from './wasi_memory.mjs';

function tableLines(x, text, size) {
    const bytes = new Uint8Array(x.memory.buffer, x[text](), x[size]());
    return new TextDecoder()
        .decode(bytes)
        .split('\n')
        .filter((line) => line !== '')
        .map((line) => line.split('\t'));
}

// {keyNames: [{name, code}], settingRows: [{key, kind ('key', 'integer' or 'real'), fallback
// (number), reloaded}]}
export function pluginTables(module) {
    const x = startInstance(module, memoryWasi());
    return {
        keyNames: tableLines(x, 'vorthmere_key_names', 'vorthmere_key_names_size').map(([name, code]) => ({
            name,
            code: Number(code),
        })),
        settingRows: tableLines(x, 'vorthmere_setting_rows', 'vorthmere_setting_rows_size').map(
            ([key, kind, fallback, reloaded]) => ({
                key,
                kind,
                fallback: Number(fallback),
                reloaded: reloaded === '1',
            }),
        ),
    };
}
