-- The tables as the older program kept them. Every statement tolerates an
-- existing table, so a database of the older program passes through unchanged.

CREATE TABLE IF NOT EXISTS Clientes (
  Ident INT NULL,
  Nombre VARCHAR(255) NULL,
  Cedula VARCHAR(60) NULL,
  Ciudad VARCHAR(120) NULL,
  Celular VARCHAR(60) NULL,
  Direccion VARCHAR(255) NULL,
  Telefono VARCHAR(60) NULL,
  Mail VARCHAR(255) NULL,
  Activo SMALLINT NULL,
  Rut VARCHAR(60) NULL,
  CuentaP DECIMAL(18,2) NULL,
  CuentaD DECIMAL(18,2) NULL,
  Numero VARCHAR(60) NULL,
  Escribano VARCHAR(255) NULL,
  Referido VARCHAR(255) NULL,
  CedulaReferido VARCHAR(60) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS Negocios (
  IdNegocio VARCHAR(60) NULL,
  IdCliente INT NULL,
  NombreCliente VARCHAR(255) NULL,
  Marca VARCHAR(120) NULL,
  Modelo VARCHAR(255) NULL,
  `Año` VARCHAR(20) NULL,
  PrecioVenta VARCHAR(60) NULL,
  MonedaPV VARCHAR(10) NULL,
  DatosPermuta VARCHAR(255) NULL,
  PrecioPermuta VARCHAR(60) NULL,
  MonedaPer VARCHAR(10) NULL,
  Entrega VARCHAR(60) NULL,
  MonedaEnt VARCHAR(10) NULL,
  Saldo VARCHAR(60) NULL,
  MonedaSal VARCHAR(10) NULL,
  Cuotas INT NULL,
  CantCuotas VARCHAR(20) NULL,
  ValorCuotas VARCHAR(60) NULL,
  MonedaCuo VARCHAR(10) NULL,
  Vales INT NULL,
  CantVales VARCHAR(20) NULL,
  ValorVales VARCHAR(60) NULL,
  MonedaVal VARCHAR(10) NULL,
  VenciVales VARCHAR(60) NULL,
  Permuta SMALLINT NULL,
  Fecha DATE NULL,
  Padron VARCHAR(60) NULL,
  Matricula VARCHAR(60) NULL,
  Banco VARCHAR(120) NULL,
  Escribania VARCHAR(255) NULL,
  Foto VARCHAR(1000) NULL,
  PadronPerm VARCHAR(60) NULL,
  MatPerm VARCHAR(60) NULL,
  Permuta2 SMALLINT NULL,
  PrecioPerm2 VARCHAR(60) NULL,
  PadronPerm2 VARCHAR(60) NULL,
  MatPerm2 VARCHAR(60) NULL,
  DatosPerm2 VARCHAR(255) NULL,
  MonedaPerm2 VARCHAR(10) NULL,
  Contacto VARCHAR(255) NULL,
  PrecioChevrolet VARCHAR(60) NULL,
  ComisionChevrolet VARCHAR(60) NULL,
  Leasing SMALLINT NULL,
  PrecioBanco VARCHAR(60) NULL,
  Traslado VARCHAR(255) NULL,
  Revendedor VARCHAR(60) NULL,
  TasaCero SMALLINT NULL,
  `AñoPermuta1` VARCHAR(20) NULL,
  `AñoPermuta2` VARCHAR(20) NULL,
  PrecioBYD VARCHAR(60) NULL,
  ComisionBYD VARCHAR(60) NULL,
  Electrico SMALLINT NULL,
  Color VARCHAR(120) NULL,
  PagoEscr SMALLINT NULL,
  ValorPagoEscr VARCHAR(60) NULL,
  MonedaPagoEscr VARCHAR(10) NULL,
  IdNeg INT NOT NULL AUTO_INCREMENT PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS Cuotas (
  Cliente VARCHAR(20) NULL,
  Nombre VARCHAR(255) NULL,
  Monto DECIMAL(18,2) NULL,
  Vencimiento DATE NULL,
  Pago SMALLINT NULL,
  Moneda VARCHAR(10) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS Vales (
  Cliente VARCHAR(20) NULL,
  Nombre VARCHAR(255) NULL,
  Monto DECIMAL(18,2) NULL,
  Vencimiento DATE NULL,
  Pago SMALLINT NULL,
  Moneda VARCHAR(10) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS PagosCliente (
  FechaPago DATE NULL,
  IdCliente VARCHAR(20) NULL,
  Nombre VARCHAR(255) NULL,
  FechaCuota DATE NULL,
  Monto DECIMAL(18,2) NULL,
  Moneda VARCHAR(10) NULL,
  Tipo VARCHAR(10) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS Contadores (
  Clientes INT NULL,
  Refinanciacion INT NULL,
  Revendedores INT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS Comisiones (
  Comision DECIMAL(12,4) NULL,
  Institucion VARCHAR(255) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS Revendedores (
  Ident INT NULL,
  Nombre VARCHAR(255) NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci
