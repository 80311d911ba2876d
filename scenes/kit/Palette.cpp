/*
 * Fills one Palette with newly made materials, each from a name, a base colour and, for things
 * that glow, a second colour. Scene code picks them by field from the returned struct and passes
 * them to SceneBuilder's looks, so a colour is changed here once for the parts that use it.
 * Nothing is kept between calls, and the order of the assignments carries no meaning.
 */
#include "scenes/kit/Palette.h"

namespace maniobra::kit {

Palette MakePalette() {
    using engine::MakeMaterial;
    // The fields are filled one by one below, so a field added to Palette needs its line here as
    // well.
    Palette p;
    p.floor = MakeMaterial("Suelo", {0.45f, 0.45f, 0.43f, 1});
    p.wall = MakeMaterial("Pared", {0.9f, 0.88f, 0.84f, 1});
    p.ceiling = MakeMaterial("Techo", {0.8f, 0.8f, 0.78f, 1});
    p.fixture = MakeMaterial("Luminaria", {0.9f, 0.9f, 0.85f, 1}, {0.7f, 0.7f, 0.65f, 1});
    p.door = MakeMaterial("PuertaCabina", {0.62f, 0.65f, 0.68f, 1});

    p.cabinet = MakeMaterial("ChapaCabina", {0.72f, 0.74f, 0.76f, 1});
    p.dial = MakeMaterial("EsferaComprobador", {0.95f, 0.95f, 0.9f, 1});
    p.needle = MakeMaterial("AgujaComprobador", {0.1f, 0.1f, 0.1f, 1});
    p.handle = MakeMaterial("ManetaDisyuntor", {0.15f, 0.15f, 0.18f, 1});
    p.socket = MakeMaterial("ZocaloMando", {0.25f, 0.25f, 0.25f, 1});
    p.lock = MakeMaterial("Cerradura", {0.8f, 0.65f, 0.2f, 1});
    // The same black as the needle, but a material of its own, so either can be recoloured alone.
    p.fuse = MakeMaterial("PortafusiblesBase", {0.1f, 0.1f, 0.1f, 1});
    p.panel = MakeMaterial("CuadroBajaTension", {0.85f, 0.85f, 0.82f, 1});
    p.cell = MakeMaterial("CeldaTransformador", {0.55f, 0.58f, 0.6f, 1});
    p.gate = MakeMaterial("Verja", {0.3f, 0.3f, 0.32f, 1});
    p.transformer = MakeMaterial("Transformador", {0.3f, 0.35f, 0.3f, 1});
    p.lamp = MakeMaterial("LamparaTension", {0.9f, 0.9f, 0.8f, 1}, {0.2f, 0.2f, 0.15f, 1});
    p.plate = MakeMaterial("PlacaNumero", {0.1f, 0.2f, 0.45f, 1});
    p.digit = MakeMaterial("CifraNumero", {0.9f, 0.9f, 0.9f, 1}, {0.5f, 0.5f, 0.5f, 1});

    p.breakerScene = MakeMaterial("AutomaticoGeneral", {0.7f, 0.2f, 0.15f, 1});
    // The two switched looks glow at about half their base colour (0.6 green gives 0.3), while the
    // scene look above has no glow, so switching changes more than the hue.
    p.breakerOn = MakeMaterial("AutomaticoON", {0.85f, 0.1f, 0.1f, 1}, {0.4f, 0.05f, 0.05f, 1});
    p.breakerOff = MakeMaterial("AutomaticoOFF", {0.1f, 0.6f, 0.2f, 1}, {0.05f, 0.3f, 0.1f, 1});
    // Glows at nearly its full colour, 0.8 against 0.9 in red, so it stands out from the closed
    // breaker's 0.4.
    p.pilot = MakeMaterial("PilotoAutomatico", {0.9f, 0.2f, 0.1f, 1}, {0.8f, 0.15f, 0.05f, 1});

    p.bench = MakeMaterial("Banco", {0.3f, 0.32f, 0.36f, 1});
    p.lever = MakeMaterial("Palanca", {0.95f, 0.78f, 0.05f, 1});
    p.key1 = MakeMaterial("Llave1", {0.15f, 0.45f, 0.95f, 1});
    p.key2 = MakeMaterial("Llave2", {0.1f, 0.75f, 0.3f, 1});
    // Close to the lever's yellow: the higher blue, 0.4 against 0.05, and the faint glow are what
    // tell the two apart.
    p.highlight = MakeMaterial("Resaltado", {1.0f, 0.9f, 0.4f, 1}, {0.3f, 0.25f, 0.1f, 1});

    p.arrow = MakeMaterial("Flecha", {1.0f, 0.85f, 0.0f, 1}, {0.6f, 0.5f, 0.0f, 1});
    p.hand = MakeMaterial("Mano", {0.85f, 0.7f, 0.6f, 1});
    p.sliderTrack = MakeMaterial("BarraVolumen", {0.25f, 0.27f, 0.3f, 1});
    p.sliderFill = MakeMaterial("RellenoVolumen", {0.95f, 0.65f, 0.15f, 1}, {0.3f, 0.18f, 0.02f, 1});
    p.sliderHandle = MakeMaterial("TiradorVolumen", {0.92f, 0.92f, 0.9f, 1});
    // Alpha 0.9 lets a little of what is behind show through; the carriage window is the other
    // material here with alpha below 1.
    p.ray = MakeMaterial("Rayo", {0.2f, 0.7f, 1.0f, 0.9f}, {0.1f, 0.45f, 0.8f, 1});

    p.street = MakeMaterial("Calle", {0.35f, 0.35f, 0.36f, 1});
    p.field = MakeMaterial("Campo", {0.35f, 0.5f, 0.25f, 1});
    p.paving = MakeMaterial("Anden", {0.7f, 0.66f, 0.58f, 1});
    p.platformEdge = MakeMaterial("BordeAnden", {0.95f, 0.8f, 0.1f, 1});
    p.concourse = MakeMaterial("Vestibulo", {0.6f, 0.6f, 0.62f, 1});
    p.canopy = MakeMaterial("Marquesina", {0.3f, 0.45f, 0.4f, 1});
    p.column = MakeMaterial("Columna", {0.5f, 0.5f, 0.5f, 1});
    p.seat = MakeMaterial("BancoAnden", {0.45f, 0.3f, 0.15f, 1});
    p.kiosk = MakeMaterial("Taquilla", {0.2f, 0.35f, 0.6f, 1});
    p.facade = MakeMaterial("MuroEstacion", {0.85f, 0.8f, 0.7f, 1});
    p.ballast = MakeMaterial("Balasto", {0.42f, 0.38f, 0.34f, 1});
    p.rail = MakeMaterial("Carril", {0.55f, 0.55f, 0.58f, 1});
    p.sleeper = MakeMaterial("Traviesa", {0.35f, 0.25f, 0.18f, 1});
    p.carriage = MakeMaterial("Vagon", {0.8f, 0.12f, 0.1f, 1});
    p.carriageRoof = MakeMaterial("TechoVagon", {0.85f, 0.85f, 0.85f, 1});
    // See-through: drawn after everything opaque, the outside seen through it.
    p.carriageWindow = MakeMaterial("Ventanilla", {0.55f, 0.7f, 0.8f, 0.22f});
    p.carriageInside = MakeMaterial("InteriorVagon", {0.86f, 0.82f, 0.72f, 1});
    p.carriageCeiling = MakeMaterial("TechoInterior", {0.9f, 0.88f, 0.82f, 1}, {0.3f, 0.29f, 0.26f, 1});
    p.carriageFloor = MakeMaterial("SueloVagon", {0.3f, 0.3f, 0.32f, 1});
    p.wheel = MakeMaterial("Rueda", {0.15f, 0.15f, 0.15f, 1});
    p.carriageDoor = MakeMaterial("PuertaVagon", {0.9f, 0.75f, 0.2f, 1});
    // Worn by both the sign's board and the floor patch under the stop's trigger, so the two keep
    // matching.
    p.stop = MakeMaterial("SenalParada", {0.1f, 0.5f, 0.2f, 1}, {0.0f, 0.2f, 0.05f, 1});
    p.post = MakeMaterial("Hito", {0.9f, 0.9f, 0.9f, 1});
    // AddPassengerFigures gives each figure this body and the head below; telling passengers apart
    // by colour would take further materials.
    p.passenger = MakeMaterial("Pasajero", {0.3f, 0.3f, 0.7f, 1});
    p.passengerHead = MakeMaterial("CabezaPasajero", {0.85f, 0.7f, 0.6f, 1});
    p.marker = MakeMaterial("Marcador", {0.9f, 0.9f, 0.9f, 1});
    return p;
}

}  // namespace maniobra::kit
