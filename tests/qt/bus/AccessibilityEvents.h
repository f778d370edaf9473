// Records what assistive technology is told, in place of the platform's bridge.
#pragma once

#include <QAccessible>
#include <QString>

#include <vector>

class AccessibilityEvents
{
public:
    struct Seen
    {
        QAccessible::Event Type;
        QObject *Object; // null for an event of a note
        QAccessible::Id Note; // the note's, for an event of a note
        QString Name; // the note's name when the event came
    };

    AccessibilityEvents()
    {
        FPrevious = QAccessible::installUpdateHandler(&Record);
        Events().clear();
    }
    ~AccessibilityEvents() { QAccessible::installUpdateHandler(FPrevious); }

    static std::vector<Seen> &Events()
    {
        static std::vector<Seen> events;
        return events;
    }
    // The events of a type, of one object or, by default, of notes.
    static std::vector<Seen> Of(QAccessible::Event type, QObject *object = nullptr)
    {
        std::vector<Seen> found;
        for (const Seen &seen : Events()) {
            if (seen.Type == type && seen.Object == object)
                found.push_back(seen);
        }
        return found;
    }

private:
    static void Record(QAccessibleEvent *event)
    {
        QAccessibleInterface *iface = event->accessibleInterface();
        const bool note = iface && !event->object();
        Events().push_back({event->type(), event->object(), note ? event->uniqueId() : 0,
            note ? iface->text(QAccessible::Name) : QString()});
    }

    QAccessible::UpdateHandler FPrevious = nullptr;
};
