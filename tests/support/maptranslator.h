#pragma once
#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

// A translation made up on the spot: source text to translated text, in any
// context. Installed while it lives, so a test can see that no logic reads
// a shown text back. Texts it lacks, or maps to "", stay as they are.
class MapTranslator : public QTranslator
{
public:
    explicit MapTranslator(QHash<QString, QString> texts) : m_texts(std::move(texts))
    {
        QCoreApplication::installTranslator(this);
    }
    ~MapTranslator() override { QCoreApplication::removeTranslator(this); }

    QString translate(const char *, const char *source, const char * = nullptr, int = -1) const override
    {
        // An empty translation is none: the source text stays.
        const QString text = m_texts.value(QString::fromUtf8(source));
        return text.isEmpty() ? QString() : text;
    }
    bool isEmpty() const override { return m_texts.isEmpty(); }

private:
    QHash<QString, QString> m_texts;
};
