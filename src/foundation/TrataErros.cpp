/*
 * Turns a database error text into Portuguese message boxes. TrataErro upper-cases the text once,
 * then checks it for a deadlock, against the kRegras table and against the maintenance-lock
 * patterns, showing one box per match. A generic box follows if nothing matched or the lock check
 * itself failed. The other functions sort exceptions by type and Firebird status before falling
 * back to TrataErro. A deadlock ends the program only after every box has been shown.
 */
#include "foundation/TrataErros.h"

#include "platform/UserError.h"

#include "foundation/Configuracao.h"
#include "foundation/FuncoesTce.h"
#include "foundation/ParametrosConexao.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Client.h"
#include "platform/fb/Error.h"
#include "platform/ui/Seams.h"

#include <QCoreApplication>

#include <optional>

namespace foundation {

namespace {

// Firebird's texts are matched in capitals, a to z only: accented letters keep
// their case, so the patterns with accents are written that way.
enum class Anexo { Nada, Detalhe, TextoMaiusculo };

// One recognised failure: when any of its patterns occurs in the upper-cased text, its Portuguese
// text is shown, with what anexo says to append.
struct Regra
{
    QStringList padroes;   // any of them
    QString texto;
    Anexo anexo;
};

// Checked in order and not exclusive: a message holding both "FK_" and "PK_" gets both boxes.
const Regra kRegras[] = {
    {{QStringLiteral("VALOR_MENOR_ANULADO")},
     QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                    "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:"),
     Anexo::Detalhe},
    {{QStringLiteral("FK_")},
     QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
                    "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:"),
     Anexo::Detalhe},
    // The server's own English words on the duplicate would tell an
    // accountant nothing more than the sentence already does.
    {{QStringLiteral("UNIQUE INDEX"), QStringLiteral("PK_")},
     QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                    "cancelada.\r"),
     Anexo::Nada},
    {{QStringLiteral("MUST HAVE A VALUE")},
     QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"),
     Anexo::Nada},
    {{QStringLiteral("COLUMN UNKNOWN")},
     QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
                    "KELMOR...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
                    "Encontrado:"),
     Anexo::TextoMaiusculo},
};

// Either text makes TrataErro read the host's lock flag before choosing its box.
const QStringList kBloqueio = {QStringLiteral(u"OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"),
                               QStringLiteral(u"FALHA CATASTRóFICA")};

// Gives the position of the first pattern, in list order, that occurs, not the earliest position
// in the text. For a Detalhe rule this is where the appended detail starts. UpperAscii changes
// only a to z, so the position also holds in the original message.
qsizetype Posicao(const QString &maiusculo, const QStringList &padroes)
{
    for (const QString &p : padroes)
        if (const qsizetype i = maiusculo.indexOf(p); i >= 0)
            return i;
    return -1;
}

void Mostra(const QString &texto, const QString &titulo = QStringLiteral("Erro"), ui::Icon icone = ui::Icon::Error)
{
    // Pending events are processed before the modal box opens.
    QCoreApplication::processEvents();
    ui::messageBox(titulo, texto, icone);
}

// A line feed and the text from the position up to its next double quote
// (included): for a constraint, its name and closing quote.
QString ExtraiDetalheErro(const QString &mensagem, qsizetype posicao)
{
    // Example: for `violation of FOREIGN KEY constraint "FK_X" on ...` the position is at "FK_",
    // so the result is a line feed and `FK_X"`. Without a closing quote, the rest of the message
    // is taken.
    const qsizetype aspas = mensagem.indexOf(u'"', posicao);
    return u'\n' + mensagem.mid(posicao, aspas < 0 ? -1 : aspas - posicao + 1);
}

QString Anexa(const Regra &r, const QString &mensagem, const QString &maiusculo, qsizetype posicao)
{
    switch (r.anexo) {
    case Anexo::Detalhe: return r.texto + ExtraiDetalheErro(mensagem, posicao);
    // The whole upper-cased message is appended with no separator.
    case Anexo::TextoMaiusculo: return r.texto + maiusculo;
    case Anexo::Nada: break;
    }
    return r.texto;
}

// The box of a database the host system locked for maintenance, naming who
// locked it, read through a connection of its own: the data module's may be
// the one in trouble. A failure of the check itself is thrown.
QString TextoBloqueio(const QString &mensagem)
{
    // The year's database file is named from the configured year under the "B" location.
    const QString ano = LeConfiguracao(QStringLiteral("Ano"));
    const auto cliente = fb::Client::load(LeDLL(QStringLiteral("fbclient.dll")));
    fb::Attachment conexao(cliente, ParametrosComuns(RetornaCaminho(QStringLiteral("B")) + QStringLiteral("VRAX")
                                                     + ano + QStringLiteral(".FDB")));
    const fb::Result r = conexao.query(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
    // Detached right after the query; the fields are then read from r.
    conexao.detach();
    const auto campo = [&r](const char *nome) {
        // An empty CADCLI gives empty fields, so the flag is not "S" and the raw message is
        // returned.
        return r.rows.empty() ? QString() : r.value(0, QLatin1String(nome)).toString();
    };
    // Only "S" counts as locked. Otherwise the server's text is shown unchanged, in a box of its
    // own.
    if (campo("BLOQBANCO") != QLatin1String("S"))
        return mensagem;
    return QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r"
                          "A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ")
        + campo("BLOQNOME") + u'\r' + QStringLiteral("Mensagem do usuário: ") + campo("BLOQMSG") + u'\r' + u'\r'
        + QStringLiteral("Erro:") + mensagem;
}

} // namespace

void TrataErro(const QString &mensagem)
{
    const QString maiusculo = UpperAscii(mensagem);
    // A deadlock box comes first, and the rules below may still add theirs; the program ends only
    // after all of them.
    const bool deadlock = maiusculo.contains(QLatin1String("DEADLOCK"));
    bool reconhecido = deadlock;
    if (deadlock)
        Mostra(QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                              "problema entre em contato com seu representante ou suporte técnico, informando o "
                              "problema abaixo.\r\rDescrição do problema: \r")
                   + mensagem,
               QStringLiteral("Atenção"), ui::Icon::Warning);
    for (const Regra &regra : kRegras) {
        const qsizetype posicao = Posicao(maiusculo, regra.padroes);
        if (posicao < 0)
            continue;
        reconhecido = true;
        Mostra(Anexa(regra, mensagem, maiusculo, posicao));
    }
    // A lock check that fails falls back to the generic box, which then
    // says why the check failed.
    std::optional<QString> falhaVerificacao;
    // A throwing check leaves texto empty, so no lock box is shown and the generic box below
    // carries the reason.
    if (Posicao(maiusculo, kBloqueio) >= 0) {
        reconhecido = true;
        std::optional<QString> texto;
        try {
            texto = TextoBloqueio(mensagem);
        } catch (const std::exception &e) {
            falhaVerificacao = QStringLiteral("\r\rNão foi possível verificar se o banco de dados está bloqueado "
                                              "para manutenção: ")
                               + QString::fromUtf8(e.what());
        }
        if (texto)
            Mostra(*texto);
    }
    // Shown when nothing matched, or when a lock pattern matched but its check failed.
    if (!reconhecido || falhaVerificacao)
        Mostra(QStringLiteral("Ocorreram Problemas...\r") + mensagem + falhaVerificacao.value_or(QString()));
    if (deadlock)
        ui::endProgram(1);
}

void MostraFalha(const std::exception &e)
{
    // A lost connection is told apart before anything else, so it never reaches TrataErro's
    // generic box.
    if (const auto *erro = dynamic_cast<const fb::Error *>(&e); erro && erro->isConnectionLost())
        MostraConexaoPerdida(QStringLiteral("A operação não foi concluída."));
    else if (const auto *erro = dynamic_cast<const platform::UserError *>(&e))
        ui::messageBox(QStringLiteral("Erro"), erro->text(), ui::Icon::Error);
    else
        TrataErro(QString::fromUtf8(e.what()));
}

void MostraConflito()
{
    Mostra(QStringLiteral("Atenção!!! \r\rOutra estação de trabalho está alterando os mesmos registros.\r\r"
                          "Nada foi salvo: as alterações continuam na tela. Tente salvar novamente."),
           QStringLiteral("Atenção"), ui::Icon::Warning);
}

QString TextoConexaoPerdida(const QString &desfecho)
{
    return QStringLiteral("Atenção!!! \r\rA conexão com o banco de dados foi perdida (o servidor foi reiniciado "
                          "ou a conexão foi encerrada). ")
        + desfecho + QStringLiteral("\r\rA conexão será refeita na próxima operação: tente novamente.");
}

void MostraConexaoPerdida(const QString &desfecho)
{
    Mostra(TextoConexaoPerdida(desfecho), QStringLiteral("Atenção"), ui::Icon::Warning);
}

void MostraFalhaGravacao(const std::exception &e)
{
    const auto *erro = dynamic_cast<const fb::Error *>(&e);
    // A conflict is tested before a lost connection. Either way the error is kept from TrataErro,
    // which would end the program on a text containing a deadlock.
    if (erro && erro->isConflict())
        MostraConflito();
    else if (erro && erro->isConnectionLost())
        MostraConexaoPerdida(QStringLiteral("Nada foi salvo: as alterações continuam na tela."));
    else
        MostraFalha(e);
}

} // namespace foundation
