#pragma once

// Window registrations that last as long as a test: the registry of the main
// window's menu is one for the whole process, and a test program runs many
// tests in it (whole, or shuffled), so a registration a test leaves behind
// would enable an entry the next test expects disabled.

#include "foundation/TFrmPrincipalPB2015Menu.h"

#include <QString>

#include <functional>
#include <list>
#include <set>

// Registers a window for the duration of a test.
struct Registro
{
    Registro(const QString &classe, foundation::CriaJanela cria) : classe(classe)
    {
        foundation::RegistraJanela(classe, std::move(cria));
    }
    Registro(const QString &classe, foundation::CriaJanelaTrabalho cria) : classe(classe), trabalho(true)
    {
        foundation::RegistraJanelaTrabalho(classe, std::move(cria));
    }
    ~Registro()
    {
        trabalho ? foundation::RegistraJanelaTrabalho(classe, nullptr) : foundation::RegistraJanela(classe, nullptr);
    }
    Registro(const Registro &) = delete;
    Registro &operator=(const Registro &) = delete;

    QString classe;
    bool trabalho = false;
};

// What a subsystem's entry point (relations::Registra) registers, for the
// duration of a test: every window of the menu it registered is taken back
// when this goes.
class RegistroSubsistema
{
public:
    explicit RegistroSubsistema(const std::function<void()> &registra)
    {
        const std::set<QString> antes = Registradas();
        registra();
        for (const QString &classe : Registradas()) {
            if (antes.count(classe))
                continue;
            if (const foundation::CriaJanela *cria = foundation::JanelaRegistrada(classe))
                m_registros.emplace_back(classe, *cria);
            else
                m_registros.emplace_back(classe, *foundation::JanelaTrabalhoRegistrada(classe));
        }
    }

private:
    // The classes of the menu's entries and the working windows registered now.
    static std::set<QString> Registradas()
    {
        std::set<QString> classes;
        for (const foundation::ItemMenu &item : foundation::TabelaMenu())
            if (foundation::JanelaRegistrada(item.pedido.classe))
                classes.insert(item.pedido.classe);
        for (const QString &classe : {foundation::kGeraArquivos, foundation::kAnexos})
            if (foundation::JanelaTrabalhoRegistrada(classe))
                classes.insert(classe);
        return classes;
    }

    std::list<Registro> m_registros;
};
