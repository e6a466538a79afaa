// The page's own overrides of emscripten's browser library.
mergeInto(LibraryManager.library, {
  // The render scale: the screen's pixel ratio, capped (Module.twMaxPixelRatio, 2 unless the page
  // says otherwise). Phones at 3x spend more than twice the fill of 2x for a difference few eyes
  // see at arm's length; the interface is laid out in its own units either way.
  emscripten_get_device_pixel_ratio__proxy: 'sync',
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var cap = Number(Module['twMaxPixelRatio']) || 2.0;
    return Math.max(0.5, Math.min(ratio, cap));
  },
});
