#pragma once
// "Busqueda de las permutas en el sistema": one row per trade-in of every deal,
// newest deal first, once per opening; a search by description, register
// number or registration; "Detalles" opens the deal of the selected trade-in.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantList>

class frmBusPermutas : public platform::Form {
public:
    frmBusPermutas();

    QPointer<QComboBox> Combo1;       // "Buscar por :"
    QPointer<QLineEdit> Text1;        // search text
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QPushButton> Command1;   // "Detalles"
    platform::Listing listado;

    void LlenarTodas();
    void Combo1_Click();
    void Text1_Enter();
    void Command1_Click();

    // The statement of the full list, and of the search by option (empty for
    // an option that is none of the three) with its values for a search text.
    static QString SentenciaTodas();
    static QString SentenciaBusqueda(const QString& opcion);
    static QVariantList ValoresBusqueda(const QString& texto);

protected:
    void build() override;
    void onActivate() override;
};
