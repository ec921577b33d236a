// The values that come to the page from outside it, from its address (?lang=) and from the
// browser's storage, checked: each function gives the value when it is one the page knows,
// else the default's mark, and the page takes its default.

// The language of a tag ("en", "en-GB", "ja_JP") when it is one of spoken; else null.
export function checkedLanguage(tag, spoken) {
  const match = /^([a-z]{2,3})(?:[-_][a-z0-9]{1,8})*$/i.exec(tag ?? "");
  const language = match && match[1].toLowerCase();
  return spoken.includes(language) ? language : null;
}

// The scale that the player chose and the page kept: a whole number from 1 to max; else 0,
// the automatic choice.
export function checkedScale(text, max) {
  const scale = /^\d{1,2}$/.test(text ?? "") ? Number(text) : 0;
  return scale >= 1 && scale <= max ? scale : 0;
}
