// The import of an Aseprite file, as coltool import reads one. This
// program has no inflate of its own: the browser inflates each cel's zlib
// stream as the reader asks for it, fed a little at a time, so a stream
// that goes past the size its cel claims is stopped there rather than
// inflated whole. The browser drops what the piece it fails in made, so a
// damaged stream is fed again a byte at a time, to tell as zlib does one
// that went past its size before the damage.
var asepriteImports = 0;

async function inflateCel(stream, most, piece = 4096) {
  const inflating = new DecompressionStream('deflate');
  const writer = inflating.writable.getWriter();
  const reader = inflating.readable.getReader();
  let stopped = false;
  (async () => {
    for (let at = 0; at < stream.length && !stopped; at += piece) await writer.write(stream.subarray(at, at + piece));
    if (!stopped) await writer.close();
  })().catch(() => {});
  const parts = [];
  let made = 0;
  try {
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      parts.push(value);
      made += value.length;
      if (made > most) {
        stopped = true;
        reader.cancel().catch(() => {});
        return {outcome: 2, body: new Uint8Array(0)};
      }
    }
  } catch (error) {
    stopped = true;
    return piece > 1 ? inflateCel(stream, most, 1) : {outcome: 1, body: new Uint8Array(0)};
  }
  const body = new Uint8Array(made);
  let at = 0;
  for (const part of parts) {
    body.set(part, at);
    at += part.length;
  }
  return {outcome: 0, body};
}

// The tile file of the Aseprite file's bytes: {done, text, bytes} as the
// panel's other calls answer; null when a later import began meanwhile.
Module['importAseprite'] = async function(bytes) {
  const mine = ++asepriteImports;
  Module['HEAPU8'].set(bytes, Module['_kalder_aseprite_room'](bytes.length));
  for (;;) {
    const state = Module['_kalder_import_aseprite']();
    const at = Module['_kalder_answer_bytes'](), size = Module['_kalder_answer_size']();
    const text = UTF8ToString(Module['_kalder_answer_text']());
    const answer = Module['HEAPU8'].slice(at, at + size);
    if (state !== 2) return {done: state === 1, text, bytes: answer};
    const {outcome, body} = await inflateCel(answer, Number(text));
    if (mine !== asepriteImports) return null;
    Module['HEAPU8'].set(body, Module['_kalder_inflated_room'](outcome, body.length));
  }
};
