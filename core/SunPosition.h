#pragma once

#include <QDate>
#include <QTime>

// Where the sun stands on the ecliptic, as the Chinese calendar reckons it: its apparent geocentric
// longitude, referred to the mean equinox and ecliptic of the date, with nutation and aberration.
// The Earth's place comes from VSOP87 through Debian's libnova; the twenty-four solar terms are the
// moments this longitude reaches a multiple of 15° (立春 315°, 惊蛰 345°, 清明 15°, …).
//
// libnova keeps its last results in static variables; every call here takes one lock around it, so
// these functions may be called from any thread.
namespace cradix::astro {

// The Julian day (Universal Time) of a civil date and time kept at a fixed offset east of Greenwich,
// in seconds (Beijing time: 8 × 3600).
double julianDay(const QDate &date, const QTime &time, int utcOffsetSeconds);

// Terrestrial Time less Universal Time at a moment, in seconds (ΔT), by the polynomial fits of
// Espenak and Meeus (NASA's Five Millennium Canon of Solar Eclipses), which cover 1900 to 2150
// piece by piece; a long-term parabola outside them.
double deltaT(double julianDayUt);

// A position given in the mean ecliptic and equinox of J2000 (the frame libnova's VSOP87 and ELP
// series give) carried to the mean ecliptic and equinox of a date by the ecliptic precession of the
// IAU 1976 model (Meeus, Astronomical Algorithms, 21.5–21.7). Degrees; the date in Terrestrial Time.
void precessFromJ2000(double julianEphemerisDay, double &longitude, double &latitude);

// The nutation in longitude at a date in Terrestrial Time, in degrees.
double nutationInLongitude(double julianEphemerisDay);

// The sun's apparent longitude at a moment (Universal Time), in degrees from 0 up to 360.
double apparentSolarLongitude(double julianDayUt);

} // namespace cradix::astro
