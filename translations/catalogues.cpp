// The catalogues are this library's resources (:/i18n/orvanta_<language>.qm),
// which Qt links into every program that links the library; see
// orv::installLanguage for their use.
