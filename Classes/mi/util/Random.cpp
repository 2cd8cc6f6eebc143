/*
 * Wraps srand48() and lrand48() with a process-wide record of the last seed. Every draw here comes
 * down to next31(), so the order of calls decides which number each caller gets.
 */
#include "mi/util/Random.h"

#include <chrono>
#include <cstdlib>

#include "engine/base/Array.h"

namespace {

bool seeded = false;
long currentSeed = 0;

}  // namespace

void Random::seed(long value)
{
    srand48(value);
    currentSeed = value;
    seeded = true;
}

long Random::seedWithTime()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const long value = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    seed(value);
    return value;
}

long Random::lastSeed()
{
    // Reads 0 until the first seeding, whether by a caller or by the first draw.
    return currentSeed;
}

long Random::next31()
{
    // Seeding this late lets an explicit seed() made before the first draw stand.
    if (!seeded) seedWithTime();
    return lrand48();
}

double Random::uniform()
{
    return static_cast<double>(next31()) / 2147483648.0;
}

std::size_t Random::index(std::size_t count)
{
    if (count == 0) return 0;
    // With a count of 10, a draw of 0.37 gives 3.7 and so index 3.
    const auto pick = static_cast<std::size_t>(uniform() * static_cast<double>(count));
    return pick < count ? pick : count - 1;
}

void Random::shuffleArray(engine::Array* list)
{
    if (!list) return;
    const std::size_t n = list->count();
    for (std::size_t i = 0; i < n; ++i) {
        // One draw per entry, the first included, so a replay consumes the same draws.
        const double u = uniform();
        const std::size_t j = i == 0 ? 0 : static_cast<std::size_t>(u * static_cast<double>(i));
        list->exchangeObjectsAtIndex(i, j < i ? j : i - 1);
    }
}
