// VesmarSnapshotViews: the named world views and the film views.
#include "snapshot/VesmarSnapshotViews.h"

#include <cstdio>
#include <functional>
#include <string>

namespace {

using View = VesmarSnapshotWorldView;
using Tile = VesmarSnapshotViews::Tile;

// Fills the table of views with fixed named ones and with numbered film frames. An entry starts
// from View::Plain on a tile and is then changed by helpers that build on one another: Lit calls
// Living, Weathered calls Lit, Rain, Storm and Snow call Weathered, and Bolt calls Storm. The
// lambdas call a helper first and then overwrite single fields, so a field set before the helper
// could be lost. Three tiles are fixed here; the other four come from the caller.
constexpr Tile Coast{3560, 1240};
constexpr Tile Sea{3535, 1265};
constexpr Tile Near{665, 2240};

// Water 2 with its clock at 7000 ms: the settings most views share.
void Living(View& v, int64_t ms = 7000) {
    v.Water = 2;
    v.WaterMs = ms;
}

// Brings Living's water and clock along, so a view that needs other water must set it afterwards.
void Lit(View& v, int32_t light, int32_t sky) {
    Living(v);
    v.Light = light;
    v.Sky = sky;
}

// Lit, with a weather kind and its particle count.
void Weathered(View& v, int32_t light, int32_t sky, int32_t kind, int32_t strength) {
    Lit(v, light, sky);
    v.Weather = kind;
    v.Strength = strength;
}

// Kind 0 is a weather like the others, so a 0 in Weather does not stand for none.
void Rain(View& v, int32_t light, int32_t sky) {
    Weathered(v, light, sky, 0, 45);
}

void Storm(View& v, int32_t light, int32_t sky) {
    Weathered(v, light, sky, 1, 70);
}

// Light 3 and sky 2 are fixed here, so the snow views differ only in what they set afterwards.
void Snow(View& v) {
    Weathered(v, 3, 2, 2, 50);
}

// Storm sets light 20; a bolt by day has to lower it after this call, as luz-raio-dia does with 5.
void Bolt(View& v, int32_t sky, float flash, int32_t bolt, float squall) {
    Storm(v, 20, sky);
    v.Flash = flash;
    v.Bolt = bolt;
    v.Squall = squall;
}

} // namespace

void VesmarSnapshotViews::AddNamed(SnapshotTable<View>& views, Tile world, Tile town, Tile indoor,
                                   Tile wood) {
    // Each view is made afresh from Plain, so nothing carries over from the entry before it.
    const auto add = [&views](const char* name, Tile tile, const std::function<void(View&)>& change) {
        View view = View::Plain(tile.first, tile.second);
        // Calling an empty std::function throws, so the views given none skip the call and stay
        // plain.
        if (change)
            change(view);
        views.Set(name, view);
    };
    const std::function<void(View&)> none;
    add("mundo", world, none);
    add("mundo-agua", world, [](View& v) { Living(v); });
    // Living sets Water to 2 and the 1 then replaces it; the other way round the 1 would be lost.
    add("mundo-agua-leve", world, [](View& v) { Living(v), v.Water = 1; });
    add("mundo-agua-noite", world, [](View& v) { Lit(v, 20, 2); });
    add("agua-antes", Coast, none);
    add("agua-antes-efeito", Coast, [](View& v) { v.AnimatedWater = true; });
    add("agua-antes-perto", Near, none);
    add("agua-depois", Coast, [](View& v) { Living(v); });
    add("agua-depois-leve", Coast, [](View& v) { Living(v), v.Water = 1; });
    add("agua-depois-perto", Near, [](View& v) { Living(v); });
    add("agua-calma", Coast, [](View& v) { Living(v), v.Wind = 0; });
    add("agua-ventania", Coast, [](View& v) { Living(v), v.Wind = 0.7f; });
    add("agua-tempestade", Coast, [](View& v) { Living(v), v.Wind = 1; });
    add("agua-perto-tempestade", Near, [](View& v) { Living(v), v.Wind = 1; });
    add("agua-bichos", Coast, [](View& v) { Living(v), v.Swimmers = true; });
    add("mar-antes", Sea, none);
    add("mar-leve", Sea, [](View& v) { Living(v), v.Water = 1; });
    add("mar-completo", Sea, [](View& v) { Living(v); });
    add("mar-tempestade", Sea, [](View& v) { Living(v), v.Wind = 1; });
    add("agua-barco", Coast, [](View& v) { Living(v), v.Sail = 6.4f; });
    add("mundo-barco", world, [](View& v) { Living(v), v.Sail = 0; });
    // Only the light is set on top of Living; Sky keeps Plain's value, unlike in mundo-agua-noite.
    add("agua-depois-noite", Coast, [](View& v) { Living(v), v.Light = 20; });
    // These three lights, 0, 18 and 25, return below with Sky 2, and the last two also with Sky 1.
    // The pictures of such a group differ in Sky alone, so a light has to be changed in all of
    // them together.
    add("luz-antes-dia", town, [](View& v) { Lit(v, 0, 0); });
    add("luz-antes-noite", town, [](View& v) { Lit(v, 18, 0); });
    add("luz-antes-escuro", town, [](View& v) { Lit(v, 25, 0); });
    add("luz-dia", town, [](View& v) { Lit(v, 0, 2); });
    add("luz-dia-bichos", town, [](View& v) { Lit(v, 0, 2), v.Swimmers = true; });
    // Does not go through Living, so the water and its clock stay as Plain has them.
    add("missao-marcas", town,
        [](View& v) { v.Light = 0, v.Swimmers = true, v.Sky = 2, v.QuestMarks = true; });
    add("luz-noite", town, [](View& v) { Lit(v, 18, 2); });
    add("luz-noite-leve", town, [](View& v) { Lit(v, 18, 1); });
    add("luz-escuro", town, [](View& v) { Lit(v, 25, 2); });
    add("luz-escuro-leve", town, [](View& v) { Lit(v, 25, 1); });
    add("luz-entardecer", town, [](View& v) { Lit(v, 11, 2), v.Twilight = 1; });
    add("luz-amanhecer", town, [](View& v) { Lit(v, 11, 2), v.Twilight = -1; });
    add("luz-nublado", town, [](View& v) { Lit(v, 3, 2), v.Weather = 3; });
    // The same rain three times, with Sky 2, 1 and 0.
    add("luz-chuva", town, [](View& v) { Rain(v, 4, 2); });
    add("luz-chuva-leve", town, [](View& v) { Rain(v, 4, 1); });
    add("luz-antes-chuva", town, [](View& v) { Rain(v, 4, 0); });
    add("luz-tempestade", town, [](View& v) { Storm(v, 20, 2); });
    add("luz-relampago", town, [](View& v) { Storm(v, 20, 2), v.Flash = 1; });
    add("luz-raio", town, [](View& v) { Bolt(v, 2, 0.75f, 3, 1); });
    add("luz-raio-2", town, [](View& v) { Bolt(v, 2, 0.5f, 11, 0); });
    add("luz-raio-leve", town, [](View& v) { Bolt(v, 1, 0, 3, 1); });
    add("luz-raio-dia", town, [](View& v) { Bolt(v, 2, 0.75f, 5, 1), v.Light = 5; });
    // The three views from here repeat the Bolt values of luz-raio, luz-raio-2 and luz-raio-leve
    // and add only a place for the strike; the fourth has values of its own.
    add("luz-raio-lugar", town, [](View& v) { Bolt(v, 2, 0.75f, 3, 1), v.StrikeX = 4, v.StrikeY = 4; });
    add("luz-raio-lugar-2", town, [](View& v) { Bolt(v, 2, 0.5f, 11, 0), v.StrikeX = -7, v.StrikeY = 3; });
    add("luz-raio-lugar-leve", town, [](View& v) { Bolt(v, 1, 0, 3, 1), v.StrikeX = 4, v.StrikeY = 4; });
    add("luz-raio-lugar-baixo", town,
        [](View& v) { Bolt(v, 2, 0.3f, 5, 1), v.StrikeX = 16, v.StrikeY = 12; });
    // luz-tempestade leaves Squall at Plain's value; this view and the next set it to 1 and 0.
    add("luz-tempestade-forte", town, [](View& v) { Storm(v, 20, 2), v.Squall = 1; });
    add("luz-tempestade-calma", town, [](View& v) { Storm(v, 20, 2), v.Squall = 0; });
    add("luz-chao-umido", town, [](View& v) { Rain(v, 4, 2), v.Wet = 0.45f; });
    add("luz-chao-pocas", town, [](View& v) { Rain(v, 4, 2), v.Wet = 1; });
    add("luz-chao-pocas-leve", town, [](View& v) { Rain(v, 4, 1), v.Wet = 1; });
    // Built on Lit and not on Rain, so the ground is wet while no weather is set here;
    // luz-chao-neve-derrete does the same with snow cover added.
    add("luz-chao-pocas-seco", town, [](View& v) { Lit(v, 0, 2), v.Wet = 0.8f; });
    add("luz-chao-pocas-noite", town, [](View& v) { Storm(v, 20, 2), v.Wet = 1; });
    add("luz-chao-neve-pouca", town, [](View& v) { Snow(v), v.SnowCover = 0.3f; });
    add("luz-chao-neve-meia", town, [](View& v) { Snow(v), v.SnowCover = 0.6f; });
    add("luz-chao-neve", town, [](View& v) { Snow(v), v.SnowCover = 1; });
    add("luz-chao-neve-derrete", town, [](View& v) { Lit(v, 0, 2), v.Wet = 0.5f, v.SnowCover = 0.45f; });
    add("luz-chao-pocas-campo", Near, [](View& v) { Rain(v, 4, 2), v.Wet = 1; });
    add("luz-chao-neve-campo", Near, [](View& v) { Snow(v), v.SnowCover = 1; });
    add("arvores-brisa", wood, [](View& v) { Living(v), v.Sky = 2; });
    // The same as arvores-brisa but for the clock, 1100 ms later, so a difference between the two
    // pictures comes from that time.
    add("arvores-brisa-2", wood, [](View& v) { Living(v, 8100), v.Sky = 2; });
    // Weather kind 1 as in Storm, but with light 4 and 60 particles, so the fields are written
    // out. The next view repeats them at 8100 ms and must be kept equal.
    add("arvores-vento", wood,
        [](View& v) { Living(v), v.Light = 4, v.Wind = 1, v.Sky = 2, v.Weather = 1, v.Strength = 60; });
    add("arvores-vento-2", wood,
        [](View& v) { Living(v, 8100), v.Light = 4, v.Wind = 1, v.Sky = 2, v.Weather = 1, v.Strength = 60; });
    add("luz-chao-pocas-dentro", indoor, [](View& v) { Rain(v, 4, 2), v.Wet = 1; });
    add("luz-neve", town, [](View& v) { Snow(v); });
    // Light 25 with Personal 26 under Sky 0, 2 and 1; luz-visao-outro puts the 26 into Other
    // instead.
    add("luz-visao-antes", town, [](View& v) { Lit(v, 25, 0), v.Personal = 26; });
    add("luz-visao", town, [](View& v) { Lit(v, 25, 2), v.Personal = 26; });
    add("luz-visao-leve", town, [](View& v) { Lit(v, 25, 1), v.Personal = 26; });
    add("luz-visao-outro", town, [](View& v) { Lit(v, 25, 2), v.Other = 26; });
    // No weather kind is set: this is luz-amanhecer with light 6 in place of 11.
    add("luz-neblina", town, [](View& v) { Lit(v, 6, 2), v.Twilight = -1; });
    add("luz-neblina-visao", town, [](View& v) { Lit(v, 6, 2), v.Twilight = -1, v.Personal = 26; });
    add("luz-neblina-dentro", indoor, [](View& v) { Lit(v, 6, 2), v.Twilight = -1; });
    add("luz-nublado-dentro", indoor, [](View& v) { Lit(v, 3, 2), v.Weather = 3; });
    add("luz-nublado-noite", town, [](View& v) { Lit(v, 22, 2), v.Weather = 3; });
    add("luz-nublado-noite-visao", town, [](View& v) { Lit(v, 22, 2), v.Weather = 3, v.Personal = 26; });
    add("luz-costa-entardecer", Coast, [](View& v) { Lit(v, 11, 2), v.Twilight = 1; });
    // Light 25 matches luz-escuro, not the 18 of luz-noite.
    add("luz-costa-noite", Coast, [](View& v) { Lit(v, 25, 2); });
    add("luz-costa-tempestade", Coast, [](View& v) { Storm(v, 20, 2); });
}

void VesmarSnapshotViews::AddFilms(SnapshotTable<View>& views) {
    struct Film {
        const char* prefix;
        Tile tile;
        std::function<void(View&, int32_t)> change;
    };
    // A null change leaves only the clock to tell the frames apart. In the boat film Sail grows by
    // 0.1 a frame, which at 50 ms a frame is 2 per second, the same figure as SailSpeed; the two
    // and the clock step belong together.
    const Film films[] = {
        {"agua-quadro-", Coast, nullptr},
        {"agua-perto-quadro-", Near, nullptr},
        {"agua-barco-quadro-", Coast,
         [](View& v, int32_t i) { v.Sail = 0.1f * static_cast<float>(i), v.SailSpeed = 2; }},
        {"agua-bichos-quadro-", Coast, [](View& v, int32_t) { v.Swimmers = true; }},
        {"agua-calma-quadro-", Coast, [](View& v, int32_t) { v.Wind = 0; }},
        {"agua-tempestade-quadro-", Coast, [](View& v, int32_t) { v.Wind = 1; }},
        {"agua-perto-tempestade-quadro-", Near, [](View& v, int32_t) { v.Wind = 1; }},
    };
    for (int32_t i = 0; i < FilmFrames; ++i) {
        char number[8];
        // Padded to three digits, so frame 7 ends in "007" and the names sort in frame order up to
        // 999.
        std::snprintf(number, sizeof number, "%03d", static_cast<int>(i));
        for (const Film& film : films) {
            View view = View::Plain(film.tile.first, film.tile.second);
            // Frame 0 has the clock of the named views, 7000 ms, and frame 20 has 8000. This comes
            // before change, so that a film can overwrite what Living sets.
            Living(view, 7000 + 50 * int64_t(i));
            if (film.change)
                film.change(view, i);
            views.Set(std::string(film.prefix) + number, view);
        }
    }
}
