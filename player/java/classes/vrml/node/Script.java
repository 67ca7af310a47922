package vrml.node;

import vrml.BaseNode;
import vrml.Event;
import vrml.Field;

// The base class of a Script node's Java class.
public abstract class Script extends BaseNode {
    public native Field getField(String name);

    public native Field getEventIn(String name);

    public native Field getEventOut(String name);

    public native void objectReady(int kind, String text);

    public void initialize() {
    }

    public void processEvents(int count, Event[] events) {
        for (int i = 0; i < count && i < events.length; ++i) processEvent(events[i]);
    }

    public void processEvent(Event event) {
    }

    public void eventsProcessed() {
    }

    public void shutdown() {
    }
}
