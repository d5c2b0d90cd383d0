-- Central database of the service: users, levels, league assignments, leagues, currencies, work tables.
-- Used by tests, the demo and new installations; the program never creates or alters tables.

CREATE TABLE IF NOT EXISTS Nivel_Usuarios (
  Nivel        VARCHAR(2)  NOT NULL,
  Descripcion  VARCHAR(50),
  PRIMARY KEY (Nivel)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS Usuarios (
  UserID        INT         NOT NULL,
  Cedula        VARCHAR(11),
  nombre        VARCHAR(50) NOT NULL,
  Telefono      CHAR(15),
  Email         CHAR(50),
  Clave         BLOB,
  FechaIngreso  DATETIME,
  Bloqueado     TINYINT(1)  NOT NULL DEFAULT 0,
  EnvioEmail    TINYINT(1)  DEFAULT 0,
  Agregado_Por  INT,
  Tipo_Usuario  VARCHAR(2)  NOT NULL,
  IMAI          CHAR(20),
  Liga_Asignada INT,
  PRIMARY KEY (UserID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS UserLeagueAccess (
  ID          INT        NOT NULL AUTO_INCREMENT,
  CodigoLiga  VARCHAR(2) NOT NULL,
  UserId      INT        NOT NULL,
  PRIMARY KEY (ID),
  KEY ix_ula_user (UserId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS LIGAS_Kelmaro (
  Codigo            VARCHAR(2)    NOT NULL,
  Nombre            VARCHAR(30),
  IP_SERVER         VARCHAR(75),
  UserName          VARCHAR(25),
  PasswordServer    CHAR(25),
  BaseDeDatos       CHAR(20),
  PaginaWeb         VARCHAR(1000),
  imagenesWEB       VARCHAR(500),
  Innings_EFE       SMALLINT      NOT NULL DEFAULT 9,
  PDFweb            VARCHAR(500),
  Manipular_Rosters TINYINT(1)    DEFAULT 0,
  Link_ActualizAPP  VARCHAR(100),
  Moneda            VARCHAR(2),
  CodigoSocio       INT,
  PagoXJuego        DOUBLE,
  Porc_Socio        DOUBLE,
  PRIMARY KEY (Codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS Monedas (
  Codigo       VARCHAR(2) NOT NULL,
  Descripcion  VARCHAR(30),
  PRIMARY KEY (Codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS LIGAS_REPORTE (
  Secuencia    INT         NOT NULL AUTO_INCREMENT,
  UserID       INT,
  Codigo       VARCHAR(2),
  Nombre       VARCHAR(30),
  Moneda       VARCHAR(2),
  CodigoSocio  INT,
  PagoXJuego   DOUBLE,
  Porc_Socio   DOUBLE,
  FechaDESDE   DATE,
  FechaHASTA   DATE,
  Cant_Juegos  INT,
  PRIMARY KEY (Secuencia),
  KEY ix_rep_user (UserID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS Controles (
  ID                      INT NOT NULL,
  NombreInstitucion       VARCHAR(50),
  Logo                    BLOB,
  Url_ImagenesProvincias  VARCHAR(100),
  Url_ImagenesJugadores   VARCHAR(100),
  VersionAPP              VARCHAR(20),
  CodigoVersion           VARCHAR(1),
  Url_Imagenes            VARCHAR(100),
  TorneoActual            VARCHAR(6),
  FechaUltJuego           DATE,
  CodigoVis               VARCHAR(2),
  CodigoHom               VARCHAR(2),
  PRIMARY KEY (ID)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
