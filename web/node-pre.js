// Emscripten 3.1.6 fetches its .wasm whenever fetch exists, and Node.js 18
// and later have one, which refuses file paths: under Node.js it is read
// from the disk instead.
if (typeof process === 'object' && typeof globalThis.fetch === 'function') globalThis.fetch = undefined;
