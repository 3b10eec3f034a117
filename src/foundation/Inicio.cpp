/*
 * Start-up steps with fatal error handling: EtapaInicio runs one step and turns any exception into
 * an error message followed by ending the program. InstalaTraducoesQt loads Qt's own Brazilian
 * Portuguese strings when they are found.
 */
#include "foundation/Inicio.h"

#include "platform/UserError.h"
#include "platform/ui/Seams.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <exception>

namespace foundation {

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
    // False once the program is ending, whether a step failed or the step itself asked to end.
    return !ui::programEnd();
}

QTranslator *InstalaTraducoesQt()
{
    // Parented to the application so it lives as long as the application; it is deleted and null
    // returned when loading fails.
    auto *traducoes = new QTranslator(QCoreApplication::instance());
    if (!traducoes->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducoes;
        return nullptr;
    }
    QCoreApplication::installTranslator(traducoes);
    return traducoes;
}

} // namespace foundation
