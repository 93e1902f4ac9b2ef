// Put in front of the module's own code, inside its function: the module fetches nothing. Its
// wasm is inside it, and emscripten would fetch that as a data: address first, which a page
// opened from disk may do but a policy of connect-src 'self' refuses (and logs).
var fetch = undefined;
