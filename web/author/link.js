// link.js: a stage carried in a link's fragment, which the browser never sends to a
// server: #link=NAME~DATA, DATA being the file deflated (zlib, whose checksum tells a
// damaged link from a whole one) and written in base64url.
async function through(stream, bytes) {
  const out = new Response(new Blob([bytes]).stream().pipeThrough(stream));
  return new Uint8Array(await out.arrayBuffer());
}

function base64url(bytes) {
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

export async function linkFragment(name, bytes) {
  return `#link=${encodeURIComponent(name)}~${base64url(await through(new CompressionStream('deflate'), bytes))}`;
}

// The stage of a fragment: { name, bytes }, or { problem } in one line; null when the
// fragment carries no stage.
export async function stageOfFragment(fragment) {
  const found = /^#link=([^~]*)~(.*)$/s.exec(fragment);
  if (!found) return null;
  try {
    const name = decodeURIComponent(found[1]);
    const bytes = await through(new DecompressionStream('deflate'), fromBase64url(found[2]));
    return { name, bytes };
  } catch {
    return { problem: 'this link is damaged (cut short or altered): nothing was loaded from it' };
  }
}
