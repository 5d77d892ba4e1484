#include "SunPosition.h"

#include <libnova/earth.h>
#include <libnova/nutation.h>

#include <cmath>
#include <mutex>

namespace cradix::astro {

namespace {

constexpr double DegreesPerRadian = 180.0 / M_PI;
constexpr double J2000 = 2451545.0;

// libnova caches its last Earth position and nutation in static variables.
std::mutex &libnovaLock()
{
    static std::mutex lock;
    return lock;
}

double polynomial(double t, std::initializer_list<double> coefficients)
{
    double sum = 0, power = 1;
    for (const double c : coefficients) {
        sum += c * power;
        power *= t;
    }
    return sum;
}

} // namespace

double julianDay(const QDate &date, const QTime &time, int utcOffsetSeconds)
{
    // QDate's Julian day number counts from noon; a civil day starts half a day before it.
    return double(date.toJulianDay()) - 0.5 + (time.msecsSinceStartOfDay() / 1000.0 - utcOffsetSeconds) / 86400.0;
}

double deltaT(double julianDayUt)
{
    const double year = 2000.0 + (julianDayUt - 2451544.5) / 365.2425;
    if (year < 1900 || year >= 2150) {
        const double u = (year - 1820.0) / 100.0;
        return -20.0 + 32.0 * u * u;
    }
    if (year < 1920)
        return polynomial(year - 1900, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    if (year < 1941)
        return polynomial(year - 1920, {21.20, 0.84493, -0.076100, 0.0020936});
    if (year < 1961)
        return polynomial(year - 1950, {29.07, 0.407, -1.0 / 233, 1.0 / 2547});
    if (year < 1986)
        return polynomial(year - 1975, {45.45, 1.067, -1.0 / 260, -1.0 / 718});
    if (year < 2005)
        return polynomial(year - 2000, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
    if (year < 2050)
        return polynomial(year - 2000, {62.92, 0.32217, 0.005589});
    const double u = (year - 1820.0) / 100.0;
    return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - year);
}

void precessFromJ2000(double julianEphemerisDay, double &longitude, double &latitude)
{
    const double t = (julianEphemerisDay - J2000) / 36525.0;
    const double arcsecond = 1.0 / 3600.0 / DegreesPerRadian;
    const double eta = polynomial(t, {0, 47.0029, -0.03302, 0.000060}) * arcsecond;
    const double pi = (174.876384 * 3600.0 + polynomial(t, {0, -869.8089, 0.03536})) * arcsecond;
    const double p = polynomial(t, {0, 5029.0966, 1.11113, -0.000006}) * arcsecond;
    const double l0 = longitude / DegreesPerRadian, b0 = latitude / DegreesPerRadian;
    const double a = std::cos(eta) * std::cos(b0) * std::sin(pi - l0) - std::sin(eta) * std::sin(b0);
    const double b = std::cos(b0) * std::cos(pi - l0);
    const double c = std::cos(eta) * std::sin(b0) + std::sin(eta) * std::cos(b0) * std::sin(pi - l0);
    longitude = std::fmod((p + pi - std::atan2(a, b)) * DegreesPerRadian + 720.0, 360.0);
    latitude = std::asin(c) * DegreesPerRadian;
}

double nutationInLongitude(double julianEphemerisDay)
{
    const std::lock_guard guard(libnovaLock());
    ln_nutation nutation{};
    ln_get_nutation(julianEphemerisDay, &nutation);
    return nutation.longitude;
}

double apparentSolarLongitude(double julianDayUt)
{
    const double jde = julianDayUt + deltaT(julianDayUt) / 86400.0;
    ln_helio_posn earth{};
    {
        const std::lock_guard guard(libnovaLock());
        ln_get_earth_helio_coords(jde, &earth);
    }
    // The sun seen from the Earth, in the frame of J2000, then of the date.
    double longitude = earth.L + 180.0, latitude = -earth.B;
    precessFromJ2000(jde, longitude, latitude);
    // Nutation, and the aberration of light (20.4898″ at one astronomical unit). libnova's own
    // apparent solar longitude is not used: it takes the aberration 360 times too small and leaves the
    // position in the frame of J2000.
    const double aberration = 20.4898 / 3600.0 / earth.R;
    return std::fmod(longitude + nutationInLongitude(jde) - aberration + 720.0, 360.0);
}

} // namespace cradix::astro
