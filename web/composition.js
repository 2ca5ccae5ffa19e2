// The composition: one frame of the instrument in WebGL, step for step as the native program
// composes it (display/composition.cpp over display/surface.cpp). The frame is composed into an
// RGBA8 framebuffer of the native geometry times the art's scale (266 x 266 at 1x, 532 at 2x,
// 1064 at 4x), with the native blend pairs, straight-alpha textures sampled linearly and clamped to
// the edge; then that framebuffer is shown on the canvas, one to one when the sizes agree.
//
//   korvalisComposition.open(canvas, on_restored) -> a surface, or null without WebGL
//   korvalisComposition.load_images(surface, k, done)  the six images at scale k (1, 2 or 4)
//   korvalisComposition.draw_instrument_frame(surface, frame)
//       frame: { airspeed_angle, max_speed_angle, offline, overlay, size }  (size: device pixels)
"use strict";

var korvalisComposition = (function () {
  var f = Math.fround;
  var native_size = 266; // the surface of the native instrument, in pixels
  var image_names = [
    "dial_face",
    "airspeed_needle",
    "max_speed_needle",
    "offline_dot",
    "offline_halo",
    "light_overlay",
  ];

  // The constants of the native frame, at scale 1.
  var background = [15, 15, 15];
  var dial_position = 10; // dial and both needles, x and y
  var max_speed_shadow_position = 13; // 3 pixels right of and below the needle
  var airspeed_shadow_position = 16; // 6 pixels right of and below the needle
  var marker_position = 50; // the dot and its halo
  var overlay_position = 0;
  var opaque = 255;
  var shadow_alpha = 100;
  var overlay_alpha = 200;
  // Transparent texels kept around an image's non-transparent area: a pixel reads the two texels
  // nearest its place each way, so one is enough for the pixels outside to have read only
  // transparent ones; the second is slack for the rounding of the corners.
  var visible_margin = 2;
  // The framebuffer's row 0 is the frame's bottom row: its texture is read upside down.
  var upside_down = [0, 1, 1, 1, 0, 0, 1, 0];

  var vertex_source =
    "attribute vec2 position; attribute vec2 tex_coord; uniform vec2 target_size;" +
    "varying vec2 uv;" +
    "void main() {" +
    // Pixel-edge coordinates, origin top-left, y downward.
    "  gl_Position = vec4(position.x / target_size.x * 2.0 - 1.0," +
    "                     1.0 - position.y / target_size.y * 2.0, 0.0, 1.0);" +
    "  uv = tex_coord;" +
    "}";
  // Drawn colour = texture colour x corner colour (white); drawn alpha = texture alpha x the draw
  // alpha. Each pixel finds its own place in the image, from its centre turned back about the
  // sprite's centre, and filters the four nearest texels itself in full float precision (the
  // texture samples nearest). A GPU holds corner positions and the place between texels to a few
  // bits, which moves a needle's sharp edges by several levels on one GPU and not on another; the
  // quad only says which pixels to visit. The show pass takes the colour alone: the surface's
  // alpha is never shown.
  var fragment_source =
    // Places in a 1064-texel image need more than a half float holds.
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n" +
    "uniform sampler2D image; uniform vec2 texture_size; uniform float alpha;" +
    "uniform vec2 surface_size; uniform vec2 centre; uniform vec2 rotation;" +
    "uniform float show; varying vec2 uv;" +
    "vec4 texel(vec2 i) {" +
    "  return texture2D(image, (clamp(i, vec2(0.0), texture_size - 1.0) + 0.5) / texture_size);" +
    "}" +
    "void main() {" +
    "  if (show > 0.5) { gl_FragColor = vec4(texture2D(image, uv).rgb, 1.0); return; }" +
    // The pixel's centre in surface coordinates (y downward), relative to the sprite's centre,
    // turned back by the sprite's angle: a place in the image, in texels.
    "  vec2 d = vec2(gl_FragCoord.x, surface_size.y - gl_FragCoord.y) - centre;" +
    "  vec2 place = texture_size * 0.5 + vec2(rotation.x * d.x + rotation.y * d.y," +
    "                                         -rotation.y * d.x + rotation.x * d.y);" +
    "  vec2 p = place - 0.5;" +
    "  vec2 i = floor(p);" +
    "  vec2 t = p - i;" +
    "  vec4 top = mix(texel(i), texel(i + vec2(1.0, 0.0)), t.x);" +
    "  vec4 bottom = mix(texel(i + vec2(0.0, 1.0)), texel(i + vec2(1.0, 1.0)), t.x);" +
    "  vec4 c = mix(top, bottom, t.y);" +
    "  gl_FragColor = vec4(c.rgb, c.a * alpha);" +
    "}";

  function compile(gl, type, source) {
    var shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    return gl.getShaderParameter(shader, gl.COMPILE_STATUS) ? shader : null;
  }

  function open(canvas, on_restored) {
    var options = {
      alpha: false,
      antialias: false,
      depth: false,
      stencil: false,
      premultipliedAlpha: false,
      preserveDrawingBuffer: true, // the last frame stays until the next one is drawn
    };
    var gl = canvas.getContext("webgl", options) || canvas.getContext("experimental-webgl", options);
    if (!gl) return null;
    var surface = { gl: gl, canvas: canvas, generation: 0, lost: false };
    if (!prepare(surface)) return null;
    // A lost context (a GPU reset, a tablet's memory pressure) comes back empty: the program and
    // the textures are made again, the images loaded again by the caller (on_restored).
    canvas.addEventListener("webglcontextlost", function (event) {
      event.preventDefault();
      surface.lost = true;
    });
    canvas.addEventListener("webglcontextrestored", function () {
      surface.generation++;
      if (!prepare(surface)) return;
      surface.lost = false;
      if (on_restored) on_restored();
    });
    return surface;
  }

  // The program, its inputs and an empty set of images: at the start and after a lost context.
  function prepare(surface) {
    var gl = surface.gl;
    var vs = compile(gl, gl.VERTEX_SHADER, vertex_source);
    var fs = compile(gl, gl.FRAGMENT_SHADER, fragment_source);
    if (!vs || !fs) return false;
    var program = gl.createProgram();
    gl.attachShader(program, vs);
    gl.attachShader(program, fs);
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return false;
    gl.useProgram(program);
    surface.program = program;
    surface.position = gl.getAttribLocation(program, "position");
    surface.tex_coord = gl.getAttribLocation(program, "tex_coord");
    surface.target_size = gl.getUniformLocation(program, "target_size");
    surface.alpha = gl.getUniformLocation(program, "alpha");
    surface.show = gl.getUniformLocation(program, "show");
    surface.texture_size = gl.getUniformLocation(program, "texture_size");
    surface.surface_size = gl.getUniformLocation(program, "surface_size");
    surface.centre = gl.getUniformLocation(program, "centre");
    surface.rotation = gl.getUniformLocation(program, "rotation");
    surface.vertices = gl.createBuffer();
    surface.corners = new Float32Array(16); // four corners: x, y, u, v
    surface.unrotated = new Float64Array(8); // a sprite's quad before it is turned
    // The largest framebuffer side the GPU holds: asked once per context, not every frame.
    surface.largest = Math.min(gl.getParameter(gl.MAX_TEXTURE_SIZE),
                               gl.getParameter(gl.MAX_RENDERBUFFER_SIZE));
    // scale -> { name: { texture, width, height, whole, visible } } once all six are loaded
    surface.sets = {};
    surface.back_buffer = null; // { framebuffer, texture, scale, size, base }
    gl.bindBuffer(gl.ARRAY_BUFFER, surface.vertices);
    gl.enableVertexAttribArray(surface.position);
    gl.enableVertexAttribArray(surface.tex_coord);
    gl.uniform1i(gl.getUniformLocation(program, "image"), 0);
    return true;
  }

  // Sampled nearest: the composition filters the images itself (fragment_source).
  function make_texture(gl, source, width, height) {
    var texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    if (source) {
      // Straight alpha, the file's own colours, top row first.
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
      gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
      gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, source);
    } else {
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    }
    return texture;
  }

  // Loads the six images of scale k from images/<k>x/; done(true) once all are textures,
  // done(false) if any could not be loaded (the caller keeps to a smaller scale).
  function load_images(surface, k, done) {
    var pending = image_names.length;
    var failed = false;
    var generation = surface.generation; // images decoded for a context since lost are dropped
    var set = {};
    image_names.forEach(function (name) {
      decode_image("images/" + k + "x/" + name + ".png", function (image) {
        if (failed || generation !== surface.generation) return;
        if (image === null) {
          failed = true;
          done(false);
          return;
        }
        var texture = make_texture(surface.gl, image);
        set[name] = {
          texture: texture,
          width: image.width,
          height: image.height,
          whole: { left: 0, top: 0, right: image.width, bottom: image.height },
          visible: visible_area(surface.gl, name, texture, image.width, image.height),
        };
        if (--pending === 0) {
          surface.sets[k] = set;
          done(true);
        }
      });
    });
  }

  // The texels around which every other texel is fully transparent, with the margin, as
  // { left, top, right, bottom } in texels; null when the whole image is transparent. Read back
  // from the texture itself: its alpha is the file's. The dial is drawn once per scale and the
  // overlay's blend changes even what lies under transparent texels: both are drawn whole.
  function visible_area(gl, name, texture, width, height) {
    var whole = { left: 0, top: 0, right: width, bottom: height };
    if (name === "dial_face" || name === "light_overlay") return whole;
    var framebuffer = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
    if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) !== gl.FRAMEBUFFER_COMPLETE) {
      gl.bindFramebuffer(gl.FRAMEBUFFER, null);
      gl.deleteFramebuffer(framebuffer);
      return whole;
    }
    var texels = new Uint8Array(width * height * 4);
    gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, texels);
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.deleteFramebuffer(framebuffer);
    if (gl.getError() !== gl.NO_ERROR || gl.isContextLost()) return whole;
    // Row r of what was read is row r of the image: both start with the image's top row.
    var left = width;
    var top = height;
    var right = 0;
    var bottom = 0;
    for (var y = 0; y < height; y++) {
      var row = y * width * 4;
      for (var x = 0; x < width; x++) {
        if (texels[row + x * 4 + 3] === 0) continue;
        if (x < left) left = x;
        if (x + 1 > right) right = x + 1;
        if (y < top) top = y;
        if (y + 1 > bottom) bottom = y + 1;
      }
    }
    if (right <= left) return null;
    return {
      left: Math.max(left - visible_margin, 0),
      top: Math.max(top - visible_margin, 0),
      right: Math.min(right + visible_margin, width),
      bottom: Math.min(bottom + visible_margin, height),
    };
  }

  // The file's own pixels, straight alpha: decoded as they are stored, where the browser can say
  // so (an image element may be decoded premultiplied and lose low-alpha colours on the way back).
  function decode_image(url, done) {
    if (typeof createImageBitmap === "function" && typeof fetch === "function") {
      fetch(url)
        .then(function (response) {
          if (!response.ok) throw new Error(url + ": " + response.status);
          return response.blob();
        })
        .then(function (blob) {
          return createImageBitmap(blob, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
        })
        .then(done, function () {
          done(null);
        });
      return;
    }
    var image = new Image();
    image.onload = function () {
      done(image);
    };
    image.onerror = function () {
      done(null);
    };
    image.src = url;
  }

  // The largest scale at or below the wanted one whose images are loaded and whose framebuffer
  // the GPU can hold.
  function best_loaded_scale(surface, wanted) {
    for (var k = wanted; k >= 1; k /= 2) {
      if (surface.sets[k] && native_size * k <= surface.largest) return k;
    }
    return 0;
  }

  // The framebuffer the frame is composed in: RGBA8, the native size times the art's scale.
  function back_buffer_for(surface, k) {
    var gl = surface.gl;
    var b = surface.back_buffer;
    if (b && b.scale === k) return b;
    if (b) {
      gl.deleteFramebuffer(b.framebuffer);
      gl.deleteTexture(b.texture);
      if (b.base) {
        gl.deleteFramebuffer(b.base.framebuffer);
        gl.deleteTexture(b.base.texture);
      }
    }
    var size = native_size * k;
    var texture = make_texture(gl, null, size, size);
    var framebuffer = gl.createFramebuffer();
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
    surface.back_buffer = {
      framebuffer: framebuffer,
      texture: texture,
      scale: k,
      size: size,
      base: null,
    };
    return surface.back_buffer;
  }

  // What every frame starts with, the background and the dial, composed once into a framebuffer
  // of its own: neither moves, so each frame copies it whole instead of filtering the dial again.
  // The same draws on the same framebuffer format give the same pixels, alpha included (the
  // overlay's blend reads it).
  function base_for(surface, back, images) {
    var gl = surface.gl;
    if (back.base && back.base.images === images) return back.base;
    var base = back.base;
    if (!base) {
      var texture = make_texture(gl, null, back.size, back.size);
      var framebuffer = gl.createFramebuffer();
      gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
      gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
      base = back.base = { framebuffer: framebuffer, texture: texture, images: null };
    }
    var k = back.scale;
    gl.bindFramebuffer(gl.FRAMEBUFFER, base.framebuffer);
    gl.disable(gl.BLEND);
    gl.clearColor(background[0] / 255, background[1] / 255, background[2] / 255, 1);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.enable(gl.BLEND);
    use_normal_blend(gl);
    draw_sprite(surface, images.dial_face, 0, dial_position * k, dial_position * k, opaque);
    base.images = images;
    return base;
  }

  // The blend pairs, by their names in the native composition; the alpha channel is blended with
  // the same factors (the destination colour factor meaning the destination's alpha there).
  function use_normal_blend(gl) {
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
  }
  function use_shadow_blend(gl) {
    gl.blendFuncSeparate(gl.ZERO, gl.ONE_MINUS_SRC_ALPHA, gl.ZERO, gl.ONE_MINUS_SRC_ALPHA);
  }
  function use_lighting_blend(gl) {
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.DST_COLOR, gl.SRC_ALPHA, gl.DST_ALPHA);
  }

  // One sprite: the quad of its visible area in pixel-edge coordinates, turned by the angle about
  // the whole image's centre with 32-bit float arithmetic as the native sprite does, moved to
  // (x, y). Under the normal and shadow blends a transparent texel leaves the pixel as it was, so
  // the pixels outside the visible area need not be visited; the lighting blend visits them all.
  function draw_sprite(surface, sprite, degrees, x, y, alpha, whole) {
    var gl = surface.gl;
    var w = sprite.width;
    var h = sprite.height;
    var area = whole ? sprite.whole : sprite.visible;
    if (area === null) return;
    var unrotated = surface.unrotated;
    unrotated[0] = unrotated[4] = area.left;
    unrotated[2] = unrotated[6] = area.right;
    unrotated[1] = unrotated[3] = area.top;
    unrotated[5] = unrotated[7] = area.bottom;
    var angle = f((Math.acos(-1) * degrees * 2) / 360);
    var c = f(Math.cos(angle));
    var s = f(Math.sin(angle));
    var cx = f(w / 2);
    var cy = f(h / 2);
    var v = surface.corners;
    for (var i = 0; i < 4; i++) {
      var px = unrotated[2 * i];
      var py = unrotated[2 * i + 1];
      if (angle !== 0) {
        var dx = f(px - cx);
        var dy = f(py - cy);
        var rx = f(cx + f(f(c * dx) - f(s * dy)));
        var ry = f(cy + f(f(s * dx) + f(c * dy)));
        px = rx;
        py = ry;
      }
      v[4 * i] = px + x;
      v[4 * i + 1] = py + y;
      v[4 * i + 2] = unrotated[2 * i] / w;
      v[4 * i + 3] = unrotated[2 * i + 1] / h;
    }
    gl.bindTexture(gl.TEXTURE_2D, sprite.texture);
    gl.bufferData(gl.ARRAY_BUFFER, v, gl.STREAM_DRAW);
    gl.vertexAttribPointer(surface.position, 2, gl.FLOAT, false, 16, 0);
    gl.vertexAttribPointer(surface.tex_coord, 2, gl.FLOAT, false, 16, 8);
    gl.uniform1f(surface.alpha, alpha / 255);
    gl.uniform2f(surface.texture_size, w, h);
    gl.uniform2f(surface.centre, cx + x, cy + y);
    gl.uniform2f(surface.rotation, angle !== 0 ? c : 1, angle !== 0 ? s : 0);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  }

  // A needle's shadow is the same rotated sprite, drawn first and offset, darkening what lies
  // under its silhouette; then the needle itself.
  function draw_needle(surface, needle, degrees, shadow_position, k) {
    var gl = surface.gl;
    use_shadow_blend(gl);
    draw_sprite(surface, needle, degrees, shadow_position * k, shadow_position * k, shadow_alpha);
    use_normal_blend(gl);
    draw_sprite(surface, needle, degrees, dial_position * k, dial_position * k, opaque);
  }

  // Composes the frame at the best scale loaded for the wanted one and shows it on the canvas,
  // whose drawing buffer is frame.size device pixels square. False when nothing could be drawn.
  function draw_instrument_frame(surface, frame, wanted_scale) {
    var gl = surface.gl;
    if (surface.lost || gl.isContextLost()) return false;
    var k = best_loaded_scale(surface, wanted_scale);
    if (k === 0) return false;
    var images = surface.sets[k];
    var back = back_buffer_for(surface, k);

    gl.viewport(0, 0, back.size, back.size);
    gl.uniform2f(surface.target_size, back.size, back.size);
    gl.uniform2f(surface.surface_size, back.size, back.size);
    gl.uniform1f(surface.show, 0);
    gl.activeTexture(gl.TEXTURE0);
    // The background and the dial: copied texel for texel from the framebuffer they were composed
    // in (bound for reading) into the back buffer's texture.
    var base = base_for(surface, back, images);
    gl.bindFramebuffer(gl.FRAMEBUFFER, base.framebuffer);
    gl.bindTexture(gl.TEXTURE_2D, back.texture);
    gl.copyTexSubImage2D(gl.TEXTURE_2D, 0, 0, 0, 0, 0, back.size, back.size);
    gl.bindFramebuffer(gl.FRAMEBUFFER, back.framebuffer);
    gl.enable(gl.BLEND);
    use_normal_blend(gl);
    draw_needle(surface, images.max_speed_needle, frame.max_speed_angle, max_speed_shadow_position, k);
    draw_needle(surface, images.airspeed_needle, frame.airspeed_angle, airspeed_shadow_position, k);
    if (frame.offline) {
      draw_sprite(surface, images.offline_dot, 0, marker_position * k, marker_position * k, opaque);
      draw_sprite(surface, images.offline_halo, 0, marker_position * k, marker_position * k, opaque);
    }
    if (frame.overlay) {
      use_lighting_blend(gl);
      draw_sprite(surface, images.light_overlay, 0, overlay_position * k, overlay_position * k, overlay_alpha, true);
    }
    use_normal_blend(gl);

    // Shown: the composed frame over the whole canvas, one to one at the native size and scale
    // (nearest then, so no pixel changes), else scaled by linear sampling.
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
    gl.disable(gl.BLEND);
    gl.viewport(0, 0, frame.size, frame.size);
    gl.uniform2f(surface.target_size, frame.size, frame.size);
    gl.uniform1f(surface.show, 1);
    gl.bindTexture(gl.TEXTURE_2D, back.texture);
    var filter = frame.size === back.size ? gl.NEAREST : gl.LINEAR;
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, filter);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, filter);
    var v = surface.corners;
    var s = frame.size;
    for (var i = 0; i < 4; i++) {
      v[4 * i] = i & 1 ? s : 0;
      v[4 * i + 1] = i & 2 ? s : 0;
      v[4 * i + 2] = upside_down[2 * i];
      v[4 * i + 3] = upside_down[2 * i + 1];
    }
    gl.bufferData(gl.ARRAY_BUFFER, v, gl.STREAM_DRAW);
    gl.vertexAttribPointer(surface.position, 2, gl.FLOAT, false, 16, 0);
    gl.vertexAttribPointer(surface.tex_coord, 2, gl.FLOAT, false, 16, 8);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    return true;
  }

  return Object.freeze({
    native_size: native_size,
    open: open,
    load_images: load_images,
    best_loaded_scale: best_loaded_scale,
    draw_instrument_frame: draw_instrument_frame,
  });
})();
