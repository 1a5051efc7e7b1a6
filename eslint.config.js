'use strict';
// The linter's rules for every .js file of the tree; scripts/check-style.sh
// runs it over all of them.
const fs = require('fs');
const path = require('path');
const js = require('@eslint/js');
const globals = require('globals');

// Every script under desktop/src runs in a page, but for the fake document and
// the scenarios it runs, which run in node.
const pageScripts = ['desktop/src/**/*.js', 'desktop/tests/e2e/pages/*.js', 'bench/**/*.js'];
const nodeTools = ['desktop/src/**/tests/js/fake_page.js', 'eslint.config.js'];
const scenarios = ['desktop/src/**/tests/js/*.scenarios.js'];

// The host renders each page script from a template before a page runs it, so
// its placeholders (__TEMPLATE_name__, __RAW_name__) stand for values that
// are always defined.
function templatePlaceholders(directory) {
  const names = {};
  for (const entry of fs.readdirSync(directory, { withFileTypes: true, recursive: true })) {
    if (!entry.isFile() || !entry.name.endsWith('.js')) continue;
    const source = fs.readFileSync(path.join(entry.parentPath, entry.name), 'utf8');
    for (const [name] of source.matchAll(/\b__(?:TEMPLATE|RAW)_\w+__\b/g)) names[name] = 'readonly';
  }
  return names;
}

module.exports = [
  { ignores: ['build*/', 'node_modules/'] },
  js.configs.recommended,
  {
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      curly: ['error', 'multi-line'],
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
      // A leading underscore names an argument or a caught error left unused on purpose.
      'no-unused-vars': ['error', { argsIgnorePattern: '^_', caughtErrorsIgnorePattern: '^_' }],
      'no-shadow': 'error',
      'no-throw-literal': 'error',
      'object-shorthand': 'error',
      // Page scripts run inside pages that hand them text; none may turn text into code.
      'no-eval': 'error',
      'no-implied-eval': 'error',
      'no-new-func': 'error',
    },
  },
  {
    files: pageScripts,
    ignores: [...nodeTools, ...scenarios],
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, ...templatePlaceholders(path.join(__dirname, 'desktop/src')) },
    },
  },
  {
    // The local terminal's page is a module of its own, not a script the host renders.
    files: ['local-terminal/page/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  {
    files: nodeTools,
    languageOptions: { sourceType: 'commonjs', globals: globals.node },
  },
  {
    // fake_page.js runs each scenario file as the body of a function of
    // (scenario, tools), in node.
    files: scenarios,
    languageOptions: {
      sourceType: 'script',
      parserOptions: { ecmaFeatures: { globalReturn: true } },
      globals: { ...globals.node, scenario: 'readonly', tools: 'readonly' },
    },
  },
];
