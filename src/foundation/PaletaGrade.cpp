/*
 * Turns a palette and a row's record number into that row's cell style. It picks one of three
 * stored colour numbers and unpacks it into a QColor.
 */
#include "PaletaGrade.h"

namespace foundation {

namespace {

struct Cores
{
    int impar;
    int par;
    int selecionada;
};

Cores CoresDa(PaletaGrade paleta)
{
    switch (paleta) {
    case PaletaGrade::Clara: return {15134703, 15726583, 10280695};
    case PaletaGrade::Padrao: break;
    }
    return {12966618, 16251385, 7124735};
}

} // namespace

QColor CorDoNumero(int numero)
{
    // Example: 0x0000FF gives red 255, green 0, blue 0. Bits above the third byte are ignored.
    return QColor(numero & 0xFF, (numero >> 8) & 0xFF, (numero >> 16) & 0xFF);
}

data::CellStyle EstiloLinha(PaletaGrade paleta, int registro, bool selecionada)
{
    const Cores cores = CoresDa(paleta);
    // Selection wins over parity: record 3 takes the odd colour, record 4 the even one.
    const int fundo = selecionada ? cores.selecionada : registro % 2 != 0 ? cores.impar : cores.par;
    return data::CellStyle{QBrush(CorDoNumero(fundo)), QBrush(Qt::black), false};
}

} // namespace foundation
