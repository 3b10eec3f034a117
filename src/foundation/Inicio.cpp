#include "foundation/Inicio.h"

#include "platform/UserError.h"
#include "platform/ui/Seams.h"

#include <QString>

#include <exception>

namespace {

void Falhou(const QString &detalhe)
{
    ui::messageBox(QStringLiteral("Erro"),
                   QStringLiteral("O programa não pôde ser iniciado e será finalizado.\r\r") + detalhe,
                   ui::Icon::Error);
    ui::endProgram(1);
}

} // namespace

bool EtapaInicio(const std::function<void()> &etapa)
{
    try {
        etapa();
    } catch (const platform::UserError &e) {
        Falhou(e.text());
    } catch (const std::exception &e) {
        Falhou(QString::fromUtf8(e.what()));
    } catch (...) {
        Falhou(QStringLiteral("Erro desconhecido."));
    }
    return !ui::programEnd();
}
