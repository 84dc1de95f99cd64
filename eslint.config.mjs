// Lint for the page's and the tests' JavaScript: ESLint's recommended rules, with the globals
// of where each file runs (the page in a browser, the build scripts and the tests under Node).
// Formatting is Prettier's alone (npm run lint checks both).
import js from '@eslint/js';
import globals from 'globals';

export default [
    {ignores: ['build/**', 'out/**', 'node_modules/**']},
    js.configs.recommended,
    {
        files: ['**/*.mjs'],
        languageOptions: {ecmaVersion: 2022, sourceType: 'module', globals: {...globals.node}},
        rules: {
            'no-unused-vars': ['error', {args: 'after-used', caughtErrors: 'none'}],
            eqeqeq: ['error', 'always'],
            'prefer-const': 'error',
            'no-var': 'error',
        },
    },
    {
        // The page runs in a browser; its modules also load under Node for the tests.
        files: ['tools/web/page/**/*.mjs', 'tools/web/player.mjs', 'tools/web/script_host.mjs'],
        languageOptions: {globals: {...globals.browser}},
    },
    {
        // Functions the tests hand to page.evaluate run in the page.
        files: ['tests/web/**/*.mjs', 'tools/web/readme-pictures.mjs'],
        languageOptions: {globals: {...globals.node, ...globals.browser}},
    },
];
