#pragma once

// A status list that records what the writers report, as short texts in
// order, so a test compares the whole protocol of a file at once.

#include "sagres/StatusSagres.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class StatusGravado : public sagres::SaidaStatus
{
public:
    std::vector<std::string> eventos;
    std::optional<sagres::ColunasStatus> colunas;   // of the last state reported
    std::function<void()> aoProcessar;              // what the user does while messages are processed

    void novoArquivo(const QString &arq) override { eventos.push_back("novo " + arq.toStdString()); }
    void estadoArquivo(sagres::StatusArquivo estado, const std::optional<sagres::ColunasStatus> &c) override
    {
        eventos.push_back(std::string("estado ") + char(estado) + (c ? " com colunas" : ""));
        colunas = c;
    }
    void legenda(const QString &texto) override { eventos.push_back("legenda [" + texto.toStdString() + "]"); }
    void iniciaLinhas(int total) override { eventos.push_back("linhas " + std::to_string(total)); }
    void avancaLinha() override { eventos.push_back("linha"); }
    void avancaArquivo() override { eventos.push_back("arquivo"); }
    void processaMensagens() override
    {
        eventos.push_back("mensagens");
        if (aoProcessar)
            aoProcessar();
    }
};
