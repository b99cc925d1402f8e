// bytes.js: a stage file's bytes as the editor's text and back, unchanged. A file
// that is UTF-8 is shown as its characters; one that is not is shown a byte to a
// character (each byte its own code from 0 to 255), so that Save writes every byte
// back as it was. Only a line feed ends a line, as in the game.
export function textOf(bytes) {
  try {
    return { text: new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes), utf8: true };
  } catch {
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return { text, utf8: false };
  }
}

export function bytesOf(text, utf8) {
  if (utf8) return new TextEncoder().encode(text);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    // Never beyond one byte: the editor refuses such a character in a text of bytes.
    bytes[i] = code < 256 ? code : 0x3f;
  }
  return bytes;
}

