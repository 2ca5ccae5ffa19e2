// The needle calibration, as the native instrument computes it (app/calibration.cpp): the printed
// scale is not linear, so the angle comes from a table of bands, each interpolating the ratio
// knots / degrees linearly; the speed is divided by that ratio. The band is chosen by the speed
// rounded to whole knots (ties to even), so a speed exactly half a knot above a band's upper
// breakpoint still belongs to that band.
//
// The arithmetic is the native one, bit for bit: 32-bit float constants (Math.fround), the ratio
// and the quotient in double (JavaScript's own numbers), the quotient rounded once to a 32-bit
// float. The tests compare every raw speed from 0 to 40,000 with the native program's table.
//
//   korvalisCalibration.needle_angle(knots)        degrees, a 32-bit float value
//   korvalisCalibration.whole_degrees(degrees)     nearest integer (ties to even), as a 16-bit store keeps it
//   korvalisCalibration.airspeed_angle(raw)        knots x 128 -> the airspeed needle's angle
//   korvalisCalibration.max_speed_angle(raw)       knots x 128 -> the maximum-speed needle's whole degrees
"use strict";

var korvalisCalibration = (function () {
  var f = Math.fround;
  var raw_per_knot = 128;
  var low_speed_ratio = f(2.6666667); // 40 / 15, below 40 kt
  var high_speed_ratio = f(0.8902077); // 300 / 337, above 300 kt
  var first_band_lower = 40;

  // upper_knots: the band's last whole-knot selector (inclusive); lower_knots: its lower
  // breakpoint; slope: change of the ratio per knot above it; base: the ratio there.
  var calibration_bands = [
    [50, 40, -0.08809524, 2.6666667],
    [60, 50, -0.039036546, 1.7857143],
    [70, 60, -0.026631659, 1.3953488],
    [80, 70, -0.011637403, 1.1290323],
    [100, 80, -0.006773262, 1.0126582],
    [110, 100, -0.004385965, 0.877193],
    [120, 110, -0.001141553, 0.8333333],
    [130, 120, 0.0000867002, 0.82191783],
    [140, 130, -0.001818711, 0.8227848],
    [160, 140, 0.001220892, 0.8045977],
    [180, 160, 0.000802744, 0.82901555],
    [200, 180, 0.00029967, 0.8450704],
    [220, 200, 0.001097602, 0.85106385],
    [240, 220, 0.000144827, 0.8730159],
    [260, 240, 0.000272176, 0.8759124],
    [280, 260, 0.000376648, 0.88135594],
    [300, 280, 0.0000659413, 0.8888889],
  ].map(function (b) {
    return { upper_knots: b[0], lower_knots: b[1], slope: f(b[2]), base: f(b[3]) };
  });

  // Round to the nearest integer, ties to the even one (the IEEE default, as nearbyint).
  function round_ties_even(x) {
    var r = Math.round(x); // ties towards +infinity
    if (r - x === 0.5 && r % 2 !== 0) r -= 1;
    return r;
  }

  // Ratio knots / degrees at speed a (non-negative), band chosen by c.
  function calibration_ratio(a, c) {
    if (c <= first_band_lower) return low_speed_ratio;
    for (var i = 0; i < calibration_bands.length; i++) {
      var band = calibration_bands[i];
      if (c <= band.upper_knots) return (a - band.lower_knots) * band.slope + band.base;
    }
    return high_speed_ratio;
  }

  function needle_angle(knots) {
    knots = f(knots);
    if (knots !== knots || knots === 0) return 0; // NaN and both zeros
    var a = Math.abs(knots);
    var q = f(a / calibration_ratio(a, round_ties_even(a)));
    return knots < 0 ? -q : q;
  }

  function whole_degrees(degrees) {
    if (!isFinite(degrees)) return 0;
    // The low 16 bits of the two's complement value, as a 16-bit store would keep them.
    var low_bits = round_ties_even(degrees) % 65536;
    if (low_bits < 0) low_bits += 65536;
    return low_bits >= 32768 ? low_bits - 65536 : low_bits;
  }

  // The raw value is a signed 32-bit integer; knots are its 128th, held as a 32-bit float.
  function knots_of(raw) {
    return f((raw | 0) / raw_per_knot);
  }

  return Object.freeze({
    needle_angle: needle_angle,
    whole_degrees: whole_degrees,
    airspeed_angle: function (raw) {
      return needle_angle(knots_of(raw));
    },
    max_speed_angle: function (raw) {
      return whole_degrees(needle_angle(knots_of(raw)));
    },
  });
})();
