#pragma once
// The deal window: one sale deal entered ("Alta") or opened for editing
// ("Edicion"): customer, number and date, the vehicle sold, up to two trade-ins,
// down payment and balance, the financing, bank, notary office, origin,
// transfer agent, reseller, maker prices with their commissions and a photo.

#include "data/FilasLeidas.h"
#include "deals/ModClientesNegocios.h"
#include "platform/Form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>

class QAction;

// The photo of the vehicle: shows its picture stretched to its frame and tells
// a click.
class ImagenNegocio : public QLabel {
    Q_OBJECT
public:
    explicit ImagenNegocio(QWidget* parent = nullptr);
    // Loads the picture of a file; false (and an empty picture) when it cannot be read.
    bool cargar(const QString& ruta);
    void limpiar();
    bool tieneImagen() const;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class frmNegociosCliente : public platform::Form {
public:
    // Set by every opener before the window is loaded; they keep their values
    // after it closes. lugar "Edicion" opens the deal idneg of customer idcli;
    // any other value ("Alta") a new deal.
    QString lugar;
    QString idneg;
    QString idcli;

    // Heading.
    QPointer<QLineEdit> Text3;   // "Número de Negocio : "
    QPointer<QLineEdit> Text17;  // "Fecha del Negocio : "
    // Customer.
    QPointer<QLineEdit> Text1;   // "Ident : "
    QPointer<QLineEdit> Text2;   // "Nombre : "
    QPointer<QPushButton> Command1;  // "Buscar"
    // Vehicle sold.
    QPointer<QLineEdit> Text4;   // make
    QPointer<QLineEdit> Text5;   // model
    QPointer<QLineEdit> Text6;   // year
    QPointer<QLineEdit> Text16;  // register number
    QPointer<QLineEdit> Text18;  // registration
    QPointer<QLineEdit> Text7;   // sale price
    QPointer<QComboBox> Combo1;
    QPointer<QLineEdit> Text27;  // Chevrolet price
    QPointer<QComboBox> Combo11;
    QPointer<QLineEdit> Text28;  // Chevrolet commission
    QPointer<QLineEdit> Text34;  // BYD price
    QPointer<QComboBox> Combo14;
    QPointer<QLineEdit> Text33;  // BYD commission
    QPointer<QCheckBox> Check5;  // electric
    QPointer<QLineEdit> Text35;  // colour
    // Payment: trade-ins.
    QPointer<QCheckBox> Check1;
    QPointer<QLineEdit> Text8;
    QPointer<QLineEdit> Text31;
    QPointer<QLineEdit> Text9;
    QPointer<QComboBox> Combo2;
    QPointer<QLineEdit> Text21;
    QPointer<QLineEdit> Text20;
    QPointer<QCheckBox> Check2;
    QPointer<QLineEdit> Text25;
    QPointer<QLineEdit> Text32;
    QPointer<QLineEdit> Text24;
    QPointer<QComboBox> Combo9;
    QPointer<QLineEdit> Text22;
    QPointer<QLineEdit> Text23;
    // Payment: the rest.
    QPointer<QComboBox> Combo8;   // notary office
    QPointer<QComboBox> Combo7;   // bank
    QPointer<QCheckBox> Check3;   // leasing
    QPointer<QCheckBox> Check4;   // zero rate
    QPointer<QCheckBox> Check6;   // paid at the notary office
    QPointer<QLineEdit> Text36;
    QPointer<QComboBox> Combo16;
    QPointer<QLineEdit> Text29;   // bank price
    QPointer<QComboBox> Combo12;
    QPointer<QLineEdit> Text10;   // down payment
    QPointer<QComboBox> Combo3;
    QPointer<QLineEdit> Text11;   // balance
    QPointer<QComboBox> Combo4;
    QPointer<QLineEdit> Text12;   // instalments
    QPointer<QLineEdit> Text13;
    QPointer<QComboBox> Combo5;
    QPointer<QLineEdit> Text14;   // vouchers
    QPointer<QLineEdit> Text15;
    QPointer<QComboBox> Combo6;
    QPointer<QPushButton> Command3;  // "Vales"
    QPointer<QPushButton> Command4;  // "Cuotas"
    QPointer<QPushButton> Command2;  // "Guardar"
    // Beside the frames.
    QPointer<QComboBox> Combo15;  // reseller
    QPointer<QComboBox> Combo13;  // transfer agent
    QPointer<QLineEdit> Text30;
    QPointer<ImagenNegocio> Image1;
    QPointer<QPushButton> Command5;  // "Cargar Imagen"
    QPointer<QLineEdit> Text19;   // photo path (hidden)
    QPointer<QComboBox> Combo10;  // origin
    QPointer<QLineEdit> Text26;
    QPointer<QAction> mnuSalir;

    // The row id of the deal loaded in "Edicion" (0 when none was found).
    int idNegCargado() const { return idNegCargado_; }

    // Handlers, public so that other windows and tests drive them as the user would.
    void Command1_Click();  // "Buscar"
    void Command2_Click();  // "Guardar"
    void Command3_Click();  // "Vales"
    void Command4_Click();  // "Cuotas"
    void Command5_Click();  // "Cargar Imagen"
    void Image1_Click();

protected:
    void build() override;
    void onLoad() override;
    void onActivate() override;

private:
    void cargarNegocio();
    void llenarRevendedores();
    void aplicarBanco();
    void Text7_Enter();
    void Check1_Click();
    void Check2_Click();
    void Check6_Click();
    void Combo10_Click();
    void Combo13_Click();
    bool guardar();
    // What the boxes hold as the values of a deal (origin, transfer agent and
    // reseller number derived from their boxes).
    DatosNegocio datosDeCajas() const;

    int idNegCargado_ = 0;
    // The deal loaded in "Edicion": its row as read and its values as the
    // boxes showed them once loaded. cargaFallida_: the loading stopped
    // part-way (an error was shown), so the boxes are not the deal.
    FilasLeidas filaLeida_;
    DatosNegocio mostrado_;
    bool cargaFallida_ = false;
    bool leido_ = false;
    bool bancoEscrito_ = false;
    QString revendedorRecordado_;
};

// Opens deal idneg of customer idcli in the deal window for editing, modally.
void AbrirNegocio(const QString& idneg, const QString& idcli);
