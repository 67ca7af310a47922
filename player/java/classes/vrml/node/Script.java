package vrml.node;

import vrml.BaseNode;
import vrml.Event;
import vrml.Field;

// The base class of a Script node's Java class.
public abstract class Script extends BaseNode {
    public native Field getField(String name);

    public native Field getEventIn(String name);

    public native Field getEventOut(String name);

    // Tells the language `language` that its script object exists.
    public native void objectReady(long language, String className);

    // Loads class `name` from the folder URL `directory`, makes its object and
    // hands it to the language. The warm-up call (flag -1) forgets the
    // loaders of earlier worlds.
    public static void mainloadClass(String directory, String name, long language, int flag) {
        if (flag < 0) {
            synchronized (LOADERS) {
                LOADERS.clear();
            }
            return;
        }
        try {
            java.net.URLClassLoader loader;
            synchronized (LOADERS) {
                loader = LOADERS.get(directory);
                if (loader == null) {
                    loader = new java.net.URLClassLoader(
                            new java.net.URL[] {new java.net.URL(directory)},
                            Script.class.getClassLoader());
                    LOADERS.put(directory, loader);
                }
            }
            Class<?> loaded = Class.forName(name, true, loader);
            if (!Script.class.isAssignableFrom(loaded)) return;
            Script object = (Script) loaded.getDeclaredConstructor().newInstance();
            object.objectReady(language, name);
        } catch (Exception | LinkageError e) {
            // The language reports the class as not loaded.
        }
    }

    private static final java.util.Map<String, java.net.URLClassLoader> LOADERS =
            new java.util.HashMap<>();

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
