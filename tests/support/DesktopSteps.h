#pragma once
// The desktop maneuver's 25 steps as the trainee works them, phase by phase, shared by the tests that play
// the whole exercise: the tool taken first (if any), what is pressed then, and what the screen shows
// afterwards (the mission text line and the general breaker's look).
#include <vector>

namespace testing_support {

enum class BreakerLook { On, Off };

struct DesktopStep {
    // The tool taken with E before the step; nullptr when the step takes none.
    const char* tool;
    // Pressed in order; the last step switches on the fuse-holder groups one base each.
    std::vector<const char*> targets;
    // The mission text line after the step.
    const char* text;
    BreakerLook look;
};

// Index 0 to 2: the phases (9, 6 and 10 steps).
inline const std::vector<std::vector<DesktopStep>>& DesktopSteps() {
    using enum BreakerLook;
    static const std::vector<std::vector<DesktopStep>> steps = {
        {
            {nullptr, {"AutomaticoGeneral"}, "Inserta llave 2 en cabina 4", Off},
            {"Llave2", {"Cerradura4"}, "Abre el seccionador en cabina 4", Off},
            {"Palanca", {"Seccionador4"}, "Puesta a tierra en Cabina 4", Off},
            {"Palanca", {"Tierra4"}, "Abre el disyuntor en cabina 2", Off},
            {nullptr, {"Disyuntor2"}, "Inserta llave 2 en Cabina 2", Off},
            {"Llave2", {"Cerradura2"}, "Abre el seccionador en cabina 2", Off},
            {"Palanca", {"Seccionador2"}, "Puesta a tierra en cabina 2", Off},
            {"Palanca", {"Tierra2"}, "Abre el seccionador en cabina 1", Off},
            // The phase change shows the breaker switched on again at once.
            {"Palanca", {"Seccionador1"}, "ACCESO AL COMPORTAMIENTO DEL TRAFO COMPLETADO", On},
        },
        {
            {nullptr, {"AutomaticoGeneral"}, "Inserta llave 2 en cabina 4", Off},
            {"Llave2", {"Cerradura4"}, "Abre el seccionador en cabina 4", Off},
            {"Palanca", {"Seccionador4"}, "Puesta a tierra en Cabina 4", Off},
            {"Palanca", {"Tierra4"}, "Comprueba la tension en el transformador", Off},
            {nullptr,
             {"PanelTension"},
             "Apertura de la cerradura de la celda del transformador mediante Llave 1",
             Off},
            {"Llave1", {"CeldaTransformador"}, "¡¡ Puesta en Servicio !!", Off},
        },
        {
            {"Palanca", {"Seccionador1"}, "Abre la puesta a toerra de ña celda de la cabina 2", Off},
            {"Palanca", {"Tierra2"}, "Cierra el seccionador de media tension en cabina 2", Off},
            {"Palanca", {"Seccionador2"}, "Inserta llave 2 en disyuntor de cabina 2", Off},
            {"Llave2", {"Cerradura2"}, "Cierra el disyuntor de media tension de la celda en cabina 2", Off},
            {nullptr, {"Disyuntor2"}, "Àbre la puesta a tierra del seccionador en cabina 4", Off},
            {"Palanca", {"Tierra4"}, "Cierra el seccionador de media tension en cabina 4", Off},
            {"Palanca",
             {"Seccionador4"},
             "Inserta llave 2 en interruptor automatico de baja tension del cuadro",
             Off},
            {"Llave2", {"CerraduraBajaTension"}, "Cierra el interruptor automatico de baja tension", Off},
            {nullptr,
             {"AutomaticoGeneral"},
             "Conecta paulatinamente todas las salidas del cuadro interior de baja tension",
             On},
            {nullptr, {"BasePF1_2", "BasePF2_1", "BasePF3_3", "BasePF4_2"}, "Simulación completada :)", On},
        },
    };
    return steps;
}

}  // namespace testing_support
