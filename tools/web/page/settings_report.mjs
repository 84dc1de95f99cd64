// The plug-in's settings report (as --check-ini prints it and the log holds it), read back into
// what the settings panel shows beside each key: the value in force, where it came from, and the
// warnings that concern that key, all in the report's own words.

// "  enable_key1        17 (Ctrl)                default (the value is empty)"
const settingLine =
    /^ {2}([a-z0-9_]+) +(.*?) +(from the file|default|kept \(read only at start\))(?: \((.*)\))?$/;

// {file, settings: Map key -> {value, origin, reason}, warnings: [text], unlisted: text or null}.
export function readReport(text) {
    const report = {file: '', settings: new Map(), warnings: [], unlisted: null};
    for (const line of text.split('\n')) {
        if (line.startsWith('Settings: ')) report.file = line.slice('Settings: '.length);
        else if (line.startsWith('  - ')) report.warnings.push(line.slice(4));
        else if (line.startsWith('  ... and ')) report.unlisted = line.slice(2);
        else {
            const match = settingLine.exec(line);
            if (match) {
                const [, key, value, origin, reason] = match;
                report.settings.set(key, {value, origin, reason: reason ?? ''});
            }
        }
    }
    return report;
}

// The warning with its quoted texts blanked, so that a key named inside a quoted value or a
// skipped line does not count as the key the warning is about. The report does not escape quotes
// inside a quoted text, so everything from the first quote to the last goes.
function unquoted(warning) {
    return warning.replace(/".*"/s, '""');
}

function namesKey(warning, key) {
    return new RegExp(`(^|[^A-Za-z0-9_])${key}($|[^A-Za-z0-9_])`).test(unquoted(warning));
}

// Whether a warning concerns that key: it names the key (outside quotes), or it is about the
// combination the key belongs to.
export function warningConcerns(warning, key, combinationKeys) {
    if (namesKey(warning, key)) return true;
    return (
        combinationKeys.includes(key) &&
        warning.startsWith('the enable and disable combinations are the same keys')
    );
}

// The warnings that concern no single key (the file, its encoding, its sections), for the line
// above the panel.
export function fileWarnings(report, keys, combinationKeys) {
    return report.warnings.filter((w) => !keys.some((key) => warningConcerns(w, key, combinationKeys)));
}

// The warnings beside one key's control.
export function keyWarnings(report, key, combinationKeys) {
    return report.warnings.filter((w) => warningConcerns(w, key, combinationKeys));
}
