#pragma once
// "Busqueda de Negocios": every deal and refinancing, newest first, once per
// opening; a search by registration, register number or name; "Detalles"
// opens the selected one.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

class frmBusNegocios : public platform::Form {
public:
    frmBusNegocios();

    QPointer<QComboBox> Combo1;       // "Buscar por :"
    QPointer<QLineEdit> Text1;        // search text
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QPushButton> Command1;   // "Detalles"
    platform::Listing listado;

    void LlenarTodos();
    void Text1_Enter();
    void Command1_Click();

    // The statements of the first fill and of the search by option (empty for
    // an option that is none of the three).
    static QString SentenciaLista();
    static QString SentenciaBusqueda(const QString& opcion);

protected:
    void build() override;
    void onActivate() override;
};
