<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>KioskLock</name>
    <message>
        <location filename="../game/editor/kiosk.cpp" line="+30"/>
        <source>&amp;Start Kiosk Mode</source>
        <comment>button; &amp; marks the Alt key&apos;s letter</comment>
        <translation>&amp;Démarrer le mode kiosque</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;End Kiosk Mode</source>
        <comment>button; &amp; marks the Alt key&apos;s letter</comment>
        <translation>&amp;Quitter le mode kiosque</translation>
    </message>
</context>
<context>
    <name>ScoreRecord</name>
    <message>
        <location filename="../game/play/scorerecord.cpp" line="+103"/>
        <source>$%1</source>
        <comment>an amount of money; %1 is its digits</comment>
        <translation>%1 $</translation>
    </message>
</context>
<context>
    <name>orv::AgreementDialog</name>
    <message>
        <location filename="../feedback/agreementdialog.cpp" line="+42"/>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Privacy Policy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Opens the privacy statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Agree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Disagree</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::AuthorPanel</name>
    <message>
        <location filename="../game/editor/widgets/authorpanel.cpp" line="+36"/>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Author</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Difficulty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Comments</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::BehaviourPanel</name>
    <message>
        <location filename="../game/editor/widgets/behaviourpanel.cpp" line="+68"/>
        <source>Seconds for each question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Choose a number of seconds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::ChangeResDialog</name>
    <message>
        <location filename="../common/changeresdialog.cpp" line="+163"/>
        <source>Keep the current display (scaled full screen) on %1 — %2 × %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::CommandLabel</name>
    <message>
        <location filename="../game/play/widgets/gamewidgets.cpp" line="+326"/>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::CreditsRoll</name>
    <message>
        <location filename="../game/controls/creditsroll.cpp" line="+60"/>
        <source>Credits</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::DisplayModeManager</name>
    <message>
        <location filename="../common/displaymodemanager.cpp" line="+161"/>
        <source>the current display, scaled full screen</source>
        <comment>after &quot;In use: &quot;</comment>
        <translation>l&apos;écran actuel, mis à l&apos;échelle en plein écran</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the current display, in a window</source>
        <comment>after &quot;In use: &quot;</comment>
        <translation>l&apos;écran actuel, dans une fenêtre</translation>
    </message>
</context>
<context>
    <name>orv::EditorDialog</name>
    <message>
        <location filename="../game/editor/widgets/passworddialogs.cpp" line="+30"/>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::FeedbackWindow</name>
    <message>
        <location filename="../feedback/feedbackwindow.cpp" line="+63"/>
        <location line="+1"/>
        <source>Beta Feedback/Bug Report Form</source>
        <translation>Formulaire d&apos;avis et de rapport d&apos;erreur (bêta)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>User Information</source>
        <translation>Vos coordonnées</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Orvanta 2 Beta 2</source>
        <translation>Orvanta 2 bêta 2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Bug &amp;Report:</source>
        <translation>&amp;Rapport d&apos;erreur :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(Please breifly descripe any error you may have encontered while using Orvanta.  If you have not encountered any, leave blank)</source>
        <translation>(Décrivez brièvement toute erreur rencontrée en utilisant Orvanta.  Si vous n&apos;en avez rencontré aucune, laissez ce champ vide.)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bug report</source>
        <translation>Rapport d&apos;erreur</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Feedback:</source>
        <translation>&amp;Avis :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(Please let Kelderwick know what you think of Orvanta, and let us know of any improvments we can make to allow this to be a better program)</source>
        <translation>(Dites à Kelderwick ce que vous pensez d&apos;Orvanta et quelles améliorations en feraient un meilleur programme.)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Feedback</source>
        <translation>Avis</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Thank You!</source>
        <translation>Merci !</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Press next to transmit the data collected to Kelderwick.  An internet connection is required to continue.</source>
        <translation>Cliquez sur Suivant pour envoyer les données recueillies à Kelderwick.  Une connexion à Internet est nécessaire pour continuer.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Transmitting Data, please wait...</source>
        <translation>Envoi des données, veuillez patienter...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Status:</source>
        <translation>État :</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Configuring socket...</source>
        <translation>Préparation de la connexion...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Your information has been shared with Kelderwick.  If you requested any information you will be contacted in the next few days.  Thank you for taking to the time to help make Orvanta a better program.</source>
        <translation>Vos informations ont été transmises à Kelderwick.  Si vous avez demandé des renseignements, vous serez contacté dans les prochains jours.  Merci d&apos;avoir pris le temps d&apos;aider à améliorer Orvanta.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Back</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Précédent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Suivant &gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>N&amp;ame:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Company</source>
        <translation>Société</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;Company:</source>
        <translation>S&amp;ociété :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;Title:</source>
        <translation>&amp;Titre :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>A&amp;ddress:</source>
        <translation>&amp;Adresse :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;Phone:</source>
        <translation>Téléphon&amp;e :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;Fax:</source>
        <translation>&amp;Fax :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-mail address</source>
        <translation>Adresse électronique</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>&amp;E-Mail:</source>
        <translation>&amp;Courriel :</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+12"/>
        <source>Required</source>
        <translation>Obligatoire</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>P&amp;ublish name under the Orvanta About Box:</source>
        <translation>Afficher le no&amp;m dans « À propos » :</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Publish name under the Orvanta About Box</source>
        <translation>Publier le nom dans « À propos d&apos;Orvanta »</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Choose...</source>
        <translation>Choisir...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No</source>
        <translation>Non</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Scroll the text</source>
        <translation>Faire défiler le texte</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>Please enter your name</source>
        <translation>Veuillez saisir votre nom</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Please enter your e-mail address</source>
        <translation>Veuillez saisir votre adresse électronique</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Please choose your About Box publishing status</source>
        <translation>Veuillez indiquer si votre nom peut figurer dans « À propos »</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../feedback/main.cpp" line="+20"/>
        <source>Orvanta Feedback</source>
        <translation>Avis sur Orvanta</translation>
    </message>
    <message>
        <location line="+141"/>
        <source>Closing socket...</source>
        <translation>Fermeture de la connexion...</translation>
    </message>
</context>
<context>
    <name>orv::GamePanel</name>
    <message>
        <location filename="../game/play/widgets/gamepanel.cpp" line="+461"/>
        <source>Goto Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Goto Game (key G)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Final answer: yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Final answer: yes (key Y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Final answer: no</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Final answer: no (key N)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Next Question (key N or Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+14"/>
        <source>Restart Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-14"/>
        <location line="+15"/>
        <source>Restart Game (key R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-14"/>
        <source>50:50</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>50:50 (key 1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+37"/>
        <source>Phone a Friend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-37"/>
        <source>Phone a Friend (key 2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+37"/>
        <source>Ask the Audience</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-37"/>
        <source>Ask the Audience (key 3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Stop Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stop Game (key S)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Money ladder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Game commands</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Time left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Welcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Is this your final answer?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>You got it!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Wrong Answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Congratulations you are a winner!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Question set error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::MainWindow</name>
    <message>
        <location filename="../game/shell/app/mainscreens.cpp" line="+187"/>
        <source>Question set to play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Volume</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Balance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Time for each question:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>As the question set says</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Twice as long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No time limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Skin file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Browse for a skin file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Change Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Language:</source>
        <translation>Langue :</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A new language is used from the next start of Orvanta.</source>
        <translation>Une nouvelle langue s&apos;applique au prochain démarrage d&apos;Orvanta.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The language could not be stored in the settings.</source>
        <translation>La langue n&apos;a pas pu être enregistrée dans les réglages.</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 (open)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Open the maker&apos;s home page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Yes, quit Orvanta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No, do not quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+100"/>
        <source>Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Question Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Goto Game</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Goto Game (Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+139"/>
        <source>In use: %1</source>
        <comment>the options screen&apos;s display line; %1 is how the display is used</comment>
        <translation>Utilisé : %1</translation>
    </message>
    <message>
        <location filename="../game/shell/app/mainwindow.cpp" line="+69"/>
        <source>Orvanta</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::MorePictureOptionsDialog</name>
    <message>
        <location filename="../skinedit/pictureoptions.cpp" line="+236"/>
        <source>More Picture Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Goto Game image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the Goto Game image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Goto Game rollover image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the Goto Game rollover image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Restart Game image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the Restart Game image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Restart Game rollover image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the Restart Game rollover image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Yes image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the Yes image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Yes rollover image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the Yes rollover image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the No image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No rollover image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the No rollover image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Next Question image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the Next Question image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Next Question rollover image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the Next Question rollover image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Font colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose the font colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Apply the pictures and the colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cancel without changes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::PictureOptionsDialog</name>
    <message>
        <location line="-123"/>
        <source>Picture Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Background image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the background image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>50/50 lifeline image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the 50/50 lifeline image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>50/50 lifeline rollover image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the 50/50 lifeline rollover image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Phone a Friend lifeline image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the Phone a Friend lifeline image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Phone a Friend lifeline rollover image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the Phone a Friend lifeline rollover image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ask the Audience lifeline image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the Ask the Audience lifeline image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ask the Audience lifeline rollover image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the Ask the Audience lifeline rollover image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Money ladder image file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Browse for the money ladder image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Background colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Choose the background colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Apply the pictures and the colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cancel without changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>More picture options</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::PictureSlotsDialog</name>
    <message>
        <location line="-100"/>
        <source>Red %1, green %2, blue %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::PollBarBox</name>
    <message>
        <location filename="../game/play/widgets/gamewidgets.cpp" line="+99"/>
        <source>%1: %2 percent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::PrivacyDialog</name>
    <message>
        <location filename="../feedback/agreementdialog.cpp" line="+38"/>
        <source>Privacy statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Scroll the privacy statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::QSetPanel</name>
    <message>
        <location filename="../game/editor/widgets/qsetpanel.cpp" line="+72"/>
        <source>Question set</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::QuestionEditor</name>
    <message>
        <location filename="../game/editor/widgets/questioneditor.cpp" line="+48"/>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Answer A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Answer B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Answer C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Answer D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Right answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Letters of the two answers 50:50 removes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::ReportTransmitter</name>
    <message>
        <location filename="../feedback/transmitter.cpp" line="+41"/>
        <source>Not a web address: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+51"/>
        <source>Redirected to an address that is not a web address: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+33"/>
        <source>No answer within %1 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The answer was cut off after %1 bytes by the time limit of %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>HTTP status %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::SaveWindow</name>
    <message>
        <location filename="../skinedit/savewindow.cpp" line="+42"/>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Skin file to save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Browse for a file to save the skin as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save the skin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cancel without saving</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::SetNameDialog</name>
    <message>
        <location filename="../game/questionsets/widgets/setnamedialog.cpp" line="+30"/>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::SkinCanvas</name>
    <message>
        <location filename="../skinedit/skincanvas.cpp" line="+40"/>
        <source>Money ladder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Choice A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Choice B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Choice C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Choice D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>50/50 lifeline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ask the Audience lifeline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Phone a Friend lifeline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Resize handle, top left corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resize handle, top edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resize handle, top right corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resize handle, right edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resize handle, bottom right corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resize handle, bottom edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resize handle, bottom left corner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Resize handle, left edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+78"/>
        <source>Skin layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Background picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>Picture options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Save the skin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+4"/>
        <source>Close the layout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+119"/>
        <source>Left %1, top %2, width %3, height %4 pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 selected. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No element selected. Tab selects the next element; the arrow keys move it by one pixel, with Shift by ten.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::SplashWindow</name>
    <message>
        <location filename="../game/shell/app/splash.cpp" line="+126"/>
        <source>Orvanta is loading</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orv::StartWindow</name>
    <message>
        <location filename="../skinedit/startwindow.cpp" line="+60"/>
        <source>Orvanta Skin Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Skin file to load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Browse for a skin file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Load Skin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>New Skin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
