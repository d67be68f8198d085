#pragma once
// The active customers, all of them at every activation (lowest number
// first), or those whose notary office holds the key of the office picked
// in Combo1 (highest number first). No row action and no printout.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QString>

class frmListadoClientesEscribania : public platform::Form {
public:
    frmListadoClientesEscribania();

    QPointer<QComboBox> Combo1;              // "Escribanía :", editable
    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QLineEdit> Text1;               // "Cantidad : "
    QPointer<QAction> mnuSalir;

    // The key of the office last picked.
    QString claveEscribania;

    platform::Listing& listado() { return listado_; }

    void Combo1_Click();

    // The notary offices of the list and the key each one is searched by.
    static QString ClaveDeEscribania(const QString& entrada);

protected:
    void build() override;
    void onLoad() override;
    void onActivate() override;

private:
    void llenar(const QString& condicion, const QVariantList& valores, const QString& orden);

    platform::Listing listado_;
};
