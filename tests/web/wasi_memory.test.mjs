// The page's WASI (a folder in memory) against Node's own WASI over a real folder: the same calls,
// made on each through an instance of a module that is nothing but memory, must give the same
// results, the same errors and the same files.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {WASI} from 'node:wasi';
import {memoryWasi} from '../../tools/web/wasi_memory.mjs';

// (module (memory (export "memory") 1) (func (export "_initialize")))
const bareModule = new WebAssembly.Module(
    new Uint8Array([
        0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x04, 0x01, 0x60, 0x00, 0x00, 0x03, 0x02, 0x01,
        0x00, 0x05, 0x03, 0x01, 0x00, 0x01, 0x07, 0x18, 0x02, 0x06, 0x6d, 0x65, 0x6d, 0x6f, 0x72, 0x79, 0x02,
        0x00, 0x0b, 0x5f, 0x69, 0x6e, 0x69, 0x74, 0x69, 0x61, 0x6c, 0x69, 0x7a, 0x65, 0x00, 0x00, 0x0a, 0x04,
        0x01, 0x02, 0x00, 0x0b,
    ]),
);

const rootFd = 3;
// What a file is opened for, as wasi-libc asks for a read-write file: read, seek, tell, write, stat.
const fileRights = (1n << 1n) | (1n << 2n) | (1n << 5n) | (1n << 6n) | (1n << 21n);
const oflags = {create: 1, directory: 2, exclusive: 4, truncate: 8};
const whence = {set: 0, current: 1, end: 2};
const appendFlag = 1;
// Where in the memory a call's arguments and results go.
const at = {path: 1024, data: 2048, iovs: 512, result: 256};

// A WASI on a fresh instance: call(name, ...args) returns the errno; the helpers put a path or
// bytes into memory and read a result back.
function harness(imports, start) {
    const instance = new WebAssembly.Instance(bareModule, {});
    start(instance);
    const memory = () => new DataView(instance.exports.memory.buffer);
    const bytes = () => new Uint8Array(instance.exports.memory.buffer);
    const putPath = (name) => {
        const encoded = new TextEncoder().encode(name);
        bytes().set(encoded, at.path);
        return [at.path, encoded.length];
    };
    const iov = (length) => {
        memory().setUint32(at.iovs, at.data, true);
        memory().setUint32(at.iovs + 4, length, true);
        return [at.iovs, 1];
    };
    return {
        // Opens into fds[key]; the errno. Each side numbers its descriptors as it likes.
        open(fds, key, name, flags, fdflags = 0) {
            const args = [flags, fileRights, fileRights, fdflags, at.result];
            const errno = imports.path_open(rootFd, 1, ...putPath(name), ...args);
            if (errno === 0) fds[key] = memory().getUint32(at.result, true);
            return errno;
        },
        write(fd, text) {
            const encoded = new TextEncoder().encode(text);
            bytes().set(encoded, at.data);
            const errno = imports.fd_write(fd, ...iov(encoded.length), at.result);
            return [errno, errno === 0 ? memory().getUint32(at.result, true) : null];
        },
        read(fd, length) {
            const errno = imports.fd_read(fd, ...iov(length), at.result);
            const got = memory().getUint32(at.result, true);
            return [errno, new TextDecoder().decode(bytes().slice(at.data, at.data + got))];
        },
        seek: (fd, offset, from) => imports.fd_seek(fd, BigInt(offset), from, at.result),
        position: () => Number(memory().getBigUint64(at.result, true)),
        size(name) {
            const errno = imports.path_filestat_get(rootFd, 0, ...putPath(name), at.result);
            return [errno, errno === 0 ? Number(memory().getBigUint64(at.result + 32, true)) : null];
        },
        close: (fd) => imports.fd_close(fd),
    };
}

function nodeSide() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vorthmere-wasi-'));
    const wasi = new WASI({
        version: 'preview1',
        args: [],
        env: {},
        preopens: {'/': folder},
        returnOnExit: true,
    });
    const side = harness(wasi.wasiImport, (instance) => wasi.initialize(instance));
    side.file = (name) =>
        fs.existsSync(path.join(folder, name)) ? fs.readFileSync(path.join(folder, name), 'utf8') : null;
    side.remove = () => fs.rmSync(folder, {recursive: true, force: true});
    return side;
}

function memorySide() {
    const system = memoryWasi();
    const side = harness(system.imports, (instance) => system.start(instance));
    side.file = (name) => system.readFile(name);
    side.remove = () => {};
    return side;
}

// Each step runs on a side with its descriptors by name, and returns what it saw.
const sessions = {
    'write, seek in every way, read': [
        (s, fd) => [s.open(fd, 'a', 'log.txt', oflags.create), s.write(fd.a, 'hello world')],
        (s, fd) => [s.seek(fd.a, 0, whence.set), s.position(), s.read(fd.a, 5)],
        (s, fd) => [s.seek(fd.a, 1, whence.current), s.position(), s.read(fd.a, 100)],
        (s, fd) => [s.seek(fd.a, -3, whence.end), s.position(), s.read(fd.a, 100)],
        (s, fd) => s.seek(fd.a, -100, whence.current),
        (s, fd) => [s.seek(fd.a, 14, whence.set), s.write(fd.a, '!')], // past the end: a gap of zeros
        (s) => [s.size('log.txt'), s.file('log.txt')],
    ],
    'append always writes at the end': [
        (s, fd) => [s.open(fd, 'a', 'log.txt', oflags.create), s.write(fd.a, 'first\n'), s.close(fd.a)],
        (s, fd) => [s.open(fd, 'b', 'log.txt', 0, appendFlag), s.write(fd.b, 'second\n')],
        (s, fd) => [s.seek(fd.b, 0, whence.set), s.write(fd.b, 'third\n'), s.close(fd.b)],
        (s) => [s.size('log.txt'), s.file('log.txt')],
    ],
    'truncate empties, a plain open keeps': [
        (s, fd) => [
            s.open(fd, 'a', 'Vorthmere.ini', oflags.create),
            s.write(fd.a, '[Config]\n'),
            s.close(fd.a),
        ],
        (s, fd) => [
            s.open(fd, 'b', 'Vorthmere.ini', 0),
            s.read(fd.b, 3),
            s.close(fd.b),
            s.file('Vorthmere.ini'),
        ],
        (s, fd) => [s.open(fd, 'c', 'Vorthmere.ini', oflags.truncate), s.size('Vorthmere.ini')],
        (s, fd) => [s.write(fd.c, 'x'), s.close(fd.c), s.file('Vorthmere.ini')],
        (s, fd) => [s.open(fd, 'd', 'Vorthmere.ini', oflags.create), s.read(fd.d, 10)], // create keeps it
    ],
    'open flags and errors': [
        (s, fd) => [s.open(fd, 'a', 'missing.ini', 0), s.size('missing.ini'), s.file('missing.ini')],
        (s, fd) => [s.open(fd, 'b', 'new.ini', oflags.create | oflags.exclusive), s.close(fd.b)],
        (s, fd) => s.open(fd, 'c', 'new.ini', oflags.create | oflags.exclusive),
        (s, fd) => s.open(fd, 'd', 'new.ini', oflags.directory),
        (s) => s.file('new.ini'),
    ],
    'a closed or unknown descriptor': [
        (s, fd) => [s.open(fd, 'a', 'a.txt', oflags.create), s.close(fd.a), s.close(fd.a)],
        (s, fd) => [s.read(fd.a, 4)[0], s.write(fd.a, 'x'), s.seek(fd.a, 0, whence.set)],
        (s) => s.write(99, 'x'),
    ],
};

for (const [name, steps] of Object.entries(sessions)) {
    test(`the page's WASI answers as a real folder does: ${name}`, () => {
        const node = nodeSide(),
            memory = memorySide();
        try {
            const fds = {node: {}, memory: {}};
            steps.forEach((step, i) => {
                const expected = step(node, fds.node);
                assert.deepEqual(step(memory, fds.memory), expected, `step ${i + 1}: ${step}`);
            });
        } finally {
            node.remove();
        }
    });
}
