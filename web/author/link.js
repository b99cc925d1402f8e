// link.js: a stage carried in a link's fragment, which the browser never sends to a
// server: #link=NAME~DATA, DATA being the file deflated (zlib, whose checksum tells a
// damaged link from a whole one) and written in base64url. A link is anyone's: it is
// inflated as a stream and given up past the pages' size bound, so that a small link
// of zeros cannot swell into gigabytes.
import { largestFile, linkSizeProblem } from '../sizeBound.js';

async function through(stream, bytes) {
  const out = new Response(new Blob([bytes]).stream().pipeThrough(stream));
  return new Uint8Array(await out.arrayBuffer());
}

class TooLarge extends Error {}

// The deflated bytes go in a piece at a time, each at most about a mebibyte once
// inflated: the inflater turns all it is given into output before any can be counted.
const piece = 1024;

async function feed(writer, bytes) {
  try {
    for (let at = 0; at < bytes.length; at += piece) await writer.write(bytes.subarray(at, at + piece));
    await writer.close();
  } catch {
    // the reader gave up on the stream, or the bytes are damaged: the reader says which
  }
}

// The inflated bytes, or a TooLarge thrown as soon as they pass the bound.
async function inflated(bytes) {
  const inflater = new DecompressionStream('deflate');
  const reader = inflater.readable.getReader();
  feed(inflater.writable.getWriter(), bytes);
  const chunks = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.length;
    if (size > largestFile) {
      await reader.cancel();
      throw new TooLarge();
    }
    chunks.push(value);
  }
  return new Uint8Array(await new Blob(chunks).arrayBuffer());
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
    return { name, bytes: await inflated(fromBase64url(found[2])) };
  } catch (error) {
    if (error instanceof TooLarge) return { problem: linkSizeProblem };
    return { problem: 'this link is damaged (cut short or altered): nothing was loaded from it' };
  }
}
