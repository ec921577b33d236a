// The C calls of page.h, for Emscripten's linker (--js-library): each turns the C side's
// pointers into JavaScript values and hands them to the page (page.js).

mergeInto(LibraryManager.library, {
  $copyOut: function (text, out, size) {
    if (text === null) return -1;
    stringToUTF8(text, out, size);
    return lengthBytesUTF8(text);
  },

  page_present: function (pixels, width, height, left, top, w, h) {
    Page.present(HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height,
                 left, top, w, h);
  },

  page_set_caption: function (caption) {
    Page.setCaption(UTF8ToString(caption));
  },

  page_show_muted: function (muted) {
    Page.showMuted(muted !== 0);
  },

  page_yield__deps: ["$Asyncify"],
  page_yield: function (rest_ms) {
    return Asyncify.handleAsync(() => Page.yieldToBrowser(rest_ms));
  },

  page_next_event: function (event) {
    const e = Page.nextEvent();
    if (!e) return 0;
    HEAP32.set([e.kind, e.source, e.x, e.y], event >> 2);
    return 1;
  },

  page_text_width: function (family, size, text) {
    return Page.textWidth(UTF8ToString(family), size, UTF8ToString(text));
  },

  page_text_height: function (family, size) {
    return Page.textHeight(UTF8ToString(family), size);
  },

  page_text_ink: function (family, size, text, above, below) {
    const ink = Page.textInk(UTF8ToString(family), size, UTF8ToString(text));
    HEAP32[above >> 2] = ink.above;
    HEAP32[below >> 2] = ink.below;
  },

  page_text_mask: function (family, size, text, mask, width, height, top) {
    HEAPU8.set(Page.textMask(UTF8ToString(family), size, UTF8ToString(text), width, height,
                             top), mask);
  },

  page_message_box__deps: ["$Asyncify"],
  page_message_box: function (caption, text) {
    const c = UTF8ToString(caption);
    const t = UTF8ToString(text);
    return Asyncify.handleAsync(() => Page.messageBox(c, t));
  },

  page_end_program__deps: ["$Asyncify"],
  page_end_program: function (status) {
    return Asyncify.handleAsync(() => {
      Page.endProgram(status);
      return new Promise(() => {});
    });
  },

  page_load_setting__deps: ["$copyOut"],
  page_load_setting: function (name, value, size) {
    return copyOut(Page.loadSetting(UTF8ToString(name)), value, size);
  },

  page_save_setting: function (name, value) {
    Page.saveSetting(UTF8ToString(name), UTF8ToString(value));
  },

  page_language__deps: ["$copyOut"],
  page_language: function (code, size) {
    return copyOut(Page.language(), code, size);
  },

  page_stage_file_size: function () {
    return Page.stageFile ? Page.stageFile.bytes.length : -1;
  },

  page_stage_file_name__deps: ["$copyOut"],
  page_stage_file_name: function (name, size) {
    return copyOut(Page.stageFile ? Page.stageFile.name : null, name, size);
  },

  page_stage_file_bytes: function (bytes) {
    if (Page.stageFile) HEAPU8.set(Page.stageFile.bytes, bytes);
  },
});
