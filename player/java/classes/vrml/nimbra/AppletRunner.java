package vrml.nimbra;

import java.applet.Applet;
import java.applet.AppletContext;
import java.applet.AppletStub;
import java.applet.AudioClip;
import java.awt.Image;
import java.io.InputStream;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.Collections;
import java.util.Enumeration;
import java.util.HashMap;
import java.util.IdentityHashMap;
import java.util.Iterator;
import java.util.List;
import java.util.Locale;
import java.util.Map;

// Runs the applets the player was asked for beside its world: loads the
// class from its folder, gives it a stub with its parameters and the world
// as its document, and starts and stops it. The applet's panel is not shown.
@SuppressWarnings("removal")
public final class AppletRunner implements AppletStub, AppletContext {
    private static final Map<Applet, AppletRunner> running = new IdentityHashMap<>();

    private final long peer;
    private final URL codeBase;
    private final URL documentBase;
    private final Map<String, String> parameters = new HashMap<>();
    private final Map<String, InputStream> streams = new HashMap<>();
    private URLClassLoader loader;
    private Applet applet;
    private volatile boolean active;

    private AppletRunner(long peer, URL codeBase, URL documentBase) {
        this.peer = peer;
        this.codeBase = codeBase;
        this.documentBase = documentBase;
    }

    // Loads the class and runs its init and start; the applet, or an
    // exception saying why not.
    public static Applet start(String codeBase, String className, String documentBase,
                               String[] names, String[] values, long peer) throws Exception {
        if (names.length != values.length)
            throw new IllegalArgumentException("parameter names and values do not pair");
        // An applet is a panel: without a display it may still be made, as
        // long as it is never shown.
        if (System.getProperty("java.awt.headless") == null)
            System.setProperty("java.awt.headless", "false");
        AppletRunner runner = new AppletRunner(peer, new URL(codeBase), new URL(documentBase));
        for (int i = 0; i < names.length; ++i)
            runner.parameters.put(names[i].toLowerCase(Locale.ROOT), values[i]);
        runner.loader = new URLClassLoader(new URL[] {runner.codeBase},
                                           AppletRunner.class.getClassLoader());
        try {
            Class<?> c = Class.forName(className, true, runner.loader);
            if (!Applet.class.isAssignableFrom(c))
                throw new ClassCastException(className + " is not an applet");
            runner.applet = (Applet) c.getDeclaredConstructor().newInstance();
            runner.applet.setStub(runner);
            synchronized (running) {
                running.put(runner.applet, runner);
            }
            runner.applet.init();
            runner.active = true;
            runner.applet.start();
            return runner.applet;
        } catch (Throwable t) {
            // What the applet's constructor threw is the reason.
            if (t instanceof java.lang.reflect.InvocationTargetException && t.getCause() != null)
                t = t.getCause();
            if (runner.applet != null)
                stop(runner.applet);
            else
                runner.loader.close();
            throw t instanceof Exception ? (Exception) t : new Exception(t);
        }
    }

    // Stops and destroys the applet; its browser loses its peer.
    public static void stop(Applet applet) {
        AppletRunner runner;
        synchronized (running) {
            runner = running.remove(applet);
        }
        if (runner == null)
            return;
        try {
            if (runner.active) {
                runner.active = false;
                applet.stop();
                applet.destroy();
            }
        } finally {
            try {
                runner.loader.close();
            } catch (java.io.IOException e) {
                // The class files stay open until the loader is collected.
            }
        }
    }

    public static long peerOf(Applet applet) {
        synchronized (running) {
            AppletRunner r = running.get(applet);
            return r == null ? 0 : r.peer;
        }
    }

    public static String documentBaseOf(Applet applet) {
        synchronized (running) {
            AppletRunner r = running.get(applet);
            return r == null ? null : r.documentBase.toString();
        }
    }

    // ---- the stub
    public boolean isActive() {
        return active;
    }

    public URL getDocumentBase() {
        return documentBase;
    }

    public URL getCodeBase() {
        return codeBase;
    }

    public String getParameter(String name) {
        return name == null ? null : parameters.get(name.toLowerCase(Locale.ROOT));
    }

    public AppletContext getAppletContext() {
        return this;
    }

    public void appletResize(int width, int height) {
    }

    // ---- the context: the applets of the same world
    public AudioClip getAudioClip(URL url) {
        return null;
    }

    public Image getImage(URL url) {
        return null;
    }

    public Applet getApplet(String name) {
        return null;
    }

    public Enumeration<Applet> getApplets() {
        List<Applet> same = new ArrayList<>();
        synchronized (running) {
            for (Map.Entry<Applet, AppletRunner> e : running.entrySet())
                if (e.getValue().peer == peer)
                    same.add(e.getKey());
        }
        return Collections.enumeration(same);
    }

    public void showDocument(URL url) {
    }

    public void showDocument(URL url, String target) {
    }

    public void showStatus(String status) {
    }

    public void setStream(String key, InputStream stream) {
        synchronized (streams) {
            if (stream == null)
                streams.remove(key);
            else
                streams.put(key, stream);
        }
    }

    public InputStream getStream(String key) {
        synchronized (streams) {
            return streams.get(key);
        }
    }

    public Iterator<String> getStreamKeys() {
        synchronized (streams) {
            return new ArrayList<>(streams.keySet()).iterator();
        }
    }
}
