package vrml;

import java.util.HashMap;
import java.util.Map;

// Loads one Script node's classes from its base URL. The bytes come through
// the player (fetchURL); the result goes back to it (loadFinished). Loading
// runs on a thread of its own so that the caller, often the browser's UI
// thread, stays free to deliver the fetched data.
public class NSNimbraClassLoader extends ClassLoader {
    // The player's id of the language that owns this loader.
    private long javaLangObj;
    private String base = "";
    private final Map<String, Class<?>> defined = new HashMap<>();

    public NSNimbraClassLoader() {
        super(NSNimbraClassLoader.class.getClassLoader());
    }

    public static void clearCaches() {
    }

    public void setUrl(String url) {
        base = url == null ? "" : url;
    }

    public void startLoadClass(final String name) {
        Thread loader = new Thread(() -> {
            Class<?> result = null;
            try {
                result = loadClass(name);
            } catch (Throwable t) {
                result = null;
            }
            loadFinished(result, name);
        }, "Script class " + name);
        loader.setDaemon(true);
        loader.start();
    }

    @Override
    protected synchronized Class<?> findClass(String name) throws ClassNotFoundException {
        Class<?> known = defined.get(name);
        if (known != null) return known;
        byte[] bytes;
        try {
            bytes = fetchURL(base + name.replace('.', '/') + ".class");
        } catch (IllegalArgumentException e) {
            throw new ClassNotFoundException(name, e);
        }
        if (bytes == null) throw new ClassNotFoundException(name);
        Class<?> made = defineClass(name, bytes, 0, bytes.length);
        defined.put(name, made);
        return made;
    }

    private native byte[] fetchURL(String url);

    private native void loadFinished(Class<?> c, String name);
}
